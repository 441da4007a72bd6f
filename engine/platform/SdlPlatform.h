#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/DesktopInput.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSurface.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

struct DesktopOptions {
  std::string title = "Jet Ski Stunt Racing";
  int width = 1024;
  int height = 576;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // benchmarks and checks that need a context but no visible window
};

// SDL's video, game controller and event start, held for as long as this lives. Take it before
// any other thread runs: the start may fork a helper (the D-Bus session bus's autolaunch), and a
// child forked while another thread holds an allocator lock hangs before it can run the helper.
class SdlVideoStart {
 public:
  SdlVideoStart();
  ~SdlVideoStart();
  SdlVideoStart(const SdlVideoStart&) = delete;
  SdlVideoStart& operator=(const SdlVideoStart&) = delete;

 private:
  bool started_ = false;
};

// The desktop on SDL2: a resizable window with an OpenGL 3.3 core context, the real clock with a
// frame cap at the target frame rate, keyboard, gamepad (SDL game controller), mouse
// and touch, and opening web addresses in the browser.
class SdlPlatform final : public Platform, public RenderSurface {
 public:
  // nullptr (logged) when there is no display or no OpenGL 3.3.
  static std::unique_ptr<SdlPlatform> Create(const DesktopOptions& options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool headless() const override { return false; }
  bool PollEvents(Input& input) override;
  double FrameTime() override;
  // http and https addresses only; a store address ("market://details?id=...") opens the
  // store's web page. Anything else is refused and logged.
  void OpenURL(const std::string& address) override;
  // The window the player chose (mode and size at start, resizes since) wins over the game's
  // request.
  void SetResolution(int width, int height, bool fullscreen) override;
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  // Caps the frame rate at the target even where vertical sync runs faster.
  void PaceFrame() override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;

  int DrawableWidth() const override;
  int DrawableHeight() const override;
  void SwapBuffers() override;

  // The address a request opens, or nothing when it is refused.
  static std::optional<std::string> SafeAddress(const std::string& address);

 private:
  SdlPlatform(SDL_Window* window, void* context, bool fullscreen);
  // Hands an address SafeAddress let through to the system's browser, or a new tab of the page's.
  static void OpenSafeAddress(const std::string& address);
  void OpenFirstGamepad();
  DesktopInput& Feed(Input& input);

  SDL_Window* window_;
  void* context_;
  bool fullscreen_;
  int targetFrameRate_ = 60;
  std::uint64_t lastCounter_ = 0;
  _SDL_GameController* gamepad_ = nullptr;
  std::optional<DesktopInput> feed_;
  Input* fedInput_ = nullptr;
};

}  // namespace engine
