/*
 * Runs the game's window, OpenGL context, input and clock on SDL2. Create starts the SDL
 * subsystems, then makes the window and the context, and undoes those steps if a later one fails;
 * on success the object owns them until its destructor. Each PollEvents call empties SDL's queue,
 * translates codes through the tables below and passes the results to a DesktopInput bound to the
 * caller's Input. Pointer positions are converted from window to canvas coordinates on the way.
 * SDL counts subsystem starts, so each successful start here needs exactly one matching quit.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/gl/GlApi.h"

namespace engine {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Returned by the first FrameTime call, which has no earlier moment to measure from.
constexpr double kFirstFrame = 1.0 / 60.0;
// SDL axis values run from -32768 to 32767. Scaled, the top end is 1 and the bottom end is just
// past -1, which is why the axis handler clamps.
constexpr float kAxisScale = 1.0F / 32767.0F;

using PadButton = DesktopInput::PadButton;
using PadAxis = DesktopInput::PadAxis;

// Scancodes name physical key positions, so W, A, S and D keep their places on other keyboard
// layouts. Two rows may share a game key, as both Enter keys do.
constexpr std::array<std::pair<SDL_Scancode, Key>, 18> kKeys = {{
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_KP_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Plus},
    {SDL_SCANCODE_KP_PLUS, Key::Plus},
}};

constexpr std::array<std::pair<int, PadButton>, 10> kPadButtons = {{
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
}};

constexpr std::array<std::pair<int, PadAxis>, 4> kPadAxes = {{
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::TriggerLeft},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::TriggerRight},
}};

// The game's name for an SDL code, or nothing for a code the game does not use.
template <typename From, typename To, std::size_t N>
std::optional<To> Lookup(const std::array<std::pair<From, To>, N>& table,
                         std::type_identity_t<From> code) {
  // A linear scan is enough for tables this small. The code parameter takes its type from the
  // table alone, so the narrow integer fields of SDL events convert to the table's type instead of
  // upsetting template deduction.
  const auto it = std::find_if(table.begin(), table.end(),
                               [code](const auto& row) { return row.first == code; });
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// Anything that is not a press or a release counts as a move, so callers must pass only mouse or
// finger event types.
PointerEvent::Phase PhaseFor(Uint32 type) {
  if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN) return PointerEvent::Phase::Down;
  if (type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP) return PointerEvent::Phase::Up;
  return PointerEvent::Phase::Move;
}
}  // namespace

// The start is counted by SDL: the window's own start and stop pair up inside an early one.
SdlVideoStart::SdlVideoStart() : started_(SDL_InitSubSystem(kSubsystems) == 0) {}

// A failed start added nothing to SDL's count, so quitting then would take away a start that
// belongs to someone else.
SdlVideoStart::~SdlVideoStart() {
  if (started_) SDL_QuitSubSystem(kSubsystems);
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const DesktopOptions& options) {
  // Touches arrive as touches and the mouse as the mouse, never one dressed as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // From here on, each early return must quit these subsystems once, or SDL's count stays too high
  // and the final shutdown in the destructor does not happen.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Error(std::string("Display: SDL cannot start (") + SDL_GetError() + ")");
    return nullptr;
  }
  // SDL falls back to drivers that draw nowhere; a game nobody can see must not run.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    Log::Error("Display: the video driver \"" + driver + "\" shows nothing on a screen");
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  const gl::ContextVersion version = gl::RendererContextVersion();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      version.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn offscreen, then copied: the blur needs the scene as a texture, and a depth
  // buffer here would cost what the offscreen one does.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // With high-DPI allowed, the drawable may have more pixels than the window has units, which is
  // why the class has separate screen and drawable sizes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (window == nullptr) {
    Log::Error(std::string("Display: no window (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // Creating a context also makes it current, so the second check can look at the one just made.
  // Either failure ends here, and the context is deleted before its window.
  if (context == nullptr || !gl::HasRendererContext()) {
    Log::Error("Display: no OpenGL " + std::to_string(version.major) + "." +
               std::to_string(version.minor) + (version.es ? " ES" : " core") + " context (" +
               SDL_GetError() + ")");
    if (context != nullptr) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  // True only when vertical sync was asked for and the driver accepted it; a refusal is not an
  // error, and the log line then names the frame cap alone.
  const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  Log::Info("Display: " + driver + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            (vsync ? ", vertical sync and frame cap" : ", frame cap"));
  // The new object now owns the window, the context and the subsystem start, so nothing after this
  // point may release them by hand.
  auto platform =
      std::unique_ptr<SdlPlatform>(new SdlPlatform(window, context, options.fullscreen));
  platform->OpenFirstGamepad();
  return platform;
}

SdlPlatform::SdlPlatform(SDL_Window* window, void* context, bool fullscreen)
    : window_(window), context_(context), fullscreen_(fullscreen) {}

// Things go in reverse order of making: the gamepad and the context need SDL's subsystems and
// window still alive while they are closed.
SdlPlatform::~SdlPlatform() {
  if (gamepad_ != nullptr) SDL_GameControllerClose(gamepad_);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
  // The last one out shuts SDL down, which also lets go of its desktop-bus connection.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlPlatform::OpenFirstGamepad() {
  // One gamepad is used at a time. This check lets each device-added event call the method freely,
  // including those for pads already opened at start.
  if (gamepad_ != nullptr) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) == SDL_FALSE) continue;
    gamepad_ = SDL_GameControllerOpen(i);
    // A pad that fails to open is passed over and the next one is tried; if none opens, the game
    // goes on without a pad.
    if (gamepad_ != nullptr) {
      Log::Info(std::string("Input: gamepad ") + SDL_GameControllerName(gamepad_));
      return;
    }
  }
}

DesktopInput& SdlPlatform::Feed(Input& input) {
  // The adapter is kept between polls and rebuilt only when a different Input is passed. It is
  // matched by address, so the Input should outlive its use here.
  if (fedInput_ != &input) {
    feed_.emplace(input);
    fedInput_ = &input;
  }
  return *feed_;
}

bool SdlPlatform::PollEvents(Input& input) {
  DesktopInput& feed = Feed(input);
  // Fitted once per poll from the window size, in the same units as SDL's mouse positions.
  const CanvasViewport canvas =
      CanvasViewport::Fit(static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // The loop goes on after a quit request, so the events still queued are delivered before
        // false is returned.
        running = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const auto key = Lookup(kKeys, event.key.keysym.scancode))
          feed.KeyChanged(*key, event.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) feed.FocusLost();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        OpenFirstGamepad();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // The removal event carries the joystick's instance id, not the device index used for
        // opening, so the ids are compared. Removing some other pad changes nothing; removing this
        // one reports the loss first and then looks for a replacement.
        if (gamepad_ != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                       gamepad_)) == event.cdevice.which) {
          SDL_GameControllerClose(gamepad_);
          gamepad_ = nullptr;
          feed.PadDisconnected();
          OpenFirstGamepad();
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = Lookup(kPadAxes, event.caxis.axis)) {
          // A value of 16384 becomes about 0.5, and -32768 is clamped to exactly -1.
          feed.PadAxisChanged(
              *axis, std::clamp(static_cast<float>(event.caxis.value) * kAxisScale, -1.0F, 1.0F));
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const auto button = Lookup(kPadButtons, event.cbutton.button)) {
          feed.PadButtonChanged(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The left button acts as pointer 0. Mouse events that SDL made from touches are skipped,
        // since the finger cases below already report them and each touch would count twice.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          feed.Pointer(0, PhaseFor(event.type),
                       canvas.WindowToCanvas(Vec2(event.button.x, event.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is down, so plain hovering sends no pointer
        // events.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0 &&
            event.motion.which != SDL_TOUCH_MOUSEID) {
          feed.Pointer(0, PointerEvent::Phase::Move,
                       canvas.WindowToCanvas(Vec2(event.motion.x, event.motion.y)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units first: 0.5 across a window 1280 wide becomes 640.
        const Vec2 window(event.tfinger.x * static_cast<float>(ScreenWidth()),
                          event.tfinger.y * static_cast<float>(ScreenHeight()));
        // Finger ids are large; the low bits tell concurrent fingers apart well enough.
        const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFF);
        // The added 1 keeps finger ids in 1 to 65536, clear of the mouse's 0; a finger id of 65538
        // has low bits 2 and becomes pointer 3.
        feed.Pointer(id, PhaseFor(event.type), canvas.WindowToCanvas(window));
        break;
      }
      default:
        break;
    }
  }
  // Called once per poll, after the queue is empty, so it follows all of this poll's key and pad
  // changes.
  feed.UpdateAxes();
  return running;
}

double SdlPlatform::FrameTime() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  // Zero marks that no call has been made yet. Later calls divide the counter difference by its
  // frequency: 16,000,000 ticks at 1,000,000,000 per second give 0.016.
  if (lastCounter_ == 0) {
    lastCounter_ = now;
    return kFirstFrame;
  }
  const double seconds = static_cast<double>(now - lastCounter_) / frequency;
  lastCounter_ = now;
  return seconds;
}

std::optional<std::string> SdlPlatform::SafeAddress(const std::string& address) {
  // One character filter for every scheme, applied to the address as it will be opened.
  constexpr std::string_view kStore = "market://details?id=";
  // A store address is rewritten to its web form before the checks, so the scheme test and the
  // character filter see the very text that is returned.
  const std::string opened =
      address.starts_with(kStore)
          ? "https://play.google.com/store/apps/details?id=" + address.substr(kStore.size())
          : address;
  const bool web = opened.starts_with("https://") || opened.starts_with("http://");
  const bool clean = std::none_of(opened.begin(), opened.end(), [](char c) {
    // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed and
    // would be refused as control characters. With it, they pass, while spaces, control
    // characters, quotes, backquotes and backslashes are refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\';
  });
  // The prefixes are compared exactly, so a scheme in capitals is refused too.
  if (web && clean) return opened;
  return std::nullopt;
}

void SdlPlatform::OpenURL(const std::string& address) {
  const std::optional<std::string> safe = SafeAddress(address);
  if (!safe) {
    Log::Warning("Open address refused (only web addresses open): " + address);
    return;
  }
  Log::Info("Open address: " + *safe);
  // The checked and possibly rewritten text is passed on, not the caller's original.
  OpenSafeAddress(*safe);
}

void SdlPlatform::SetResolution(int width, int height, bool fullscreen) {
  // The window is never changed here; a request that differs from the present mode or size is only
  // logged.
  if (fullscreen != fullscreen_ || width != ScreenWidth() || height != ScreenHeight()) {
    Log::Info(std::string("Display: keeping the ") + (fullscreen_ ? "full screen" : "window") +
              " chosen at start");
  }
}

int SdlPlatform::ScreenWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlPlatform::ScreenHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// Measured in pixels, unlike the screen size, which is in window units; on a high-DPI display the
// two can differ, so they must not be mixed.
int SdlPlatform::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlPlatform::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void SdlPlatform::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
