/*
 * Plays a recorded race by running its frames through the engine with no renderer attached, then
 * draws one picture for the real frame. Frame reads the controls, moves clock_ on at the chosen
 * speed and runs the recorded frames that have come due; Draw then shows the skis a little behind
 * the last step. frameStart_ turns frame numbers into recorded seconds and stepsAfter_ turns them
 * into physics steps, which is how jumps and single steps find their target frame. Going back
 * rebuilds the scene, so pointers into it last only until the next Restart.
 */
#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasViewport.h"
#include "engine/replay/InputTrack.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"

namespace game {
namespace {

using engine::Key;
using engine::Vec3;
using Control = ReplayViewer::Control;

constexpr int kRaceScene = 1;
// Has to match the number of Control values: focus_ and the bar positions are cast straight to
// Control, and the labels in DrawControls follow the same order.
constexpr std::size_t kControlCount = 9;
// Recorded frames run in one real frame at most: a slow machine at 4x falls behind rather than
// stalling.
constexpr int kFrameBudget = 64;
// The control bar in canvas units, along the bottom-left of the canvas on any window shape.
constexpr float kBarLeft = 40.0F;
constexpr float kBarBottom = 10.0F;
constexpr float kControlWidth = 104.0F;
constexpr float kControlHeight = 34.0F;
constexpr float kFreeTurnRate = 90.0F;  // degrees a second at full stick
constexpr float kDragDegreesPerUnit = 0.4F;

std::optional<ReplayViewerRequest>& PendingRequest() {
  static std::optional<ReplayViewerRequest> request;
  return request;
}

using CanvasRect = engine::RectTransform::Rect;

// Controls sit side by side without gaps: control 0 spans x 40 to 144 and control 7 (Camera) 768
// to 872. Hit tests and labels share these rectangles.
CanvasRect ControlRect(std::size_t control) {
  return {kBarLeft + kControlWidth * static_cast<float>(control), kBarBottom, kControlWidth,
          kControlHeight};
}

// Limits a recorded frame to the range Frame also applies to real time: a negative time counts as
// 0, a long stall as the cap. frameStart_ therefore never descends, which the binary search in
// JumpBy relies on.
double RecordedSeconds(const engine::FrameInput& frame) {
  return std::clamp(frame.realFrameTime, 0.0, engine::Time::kMaxRealFrameTime);
}

}  // namespace

void RequestReplayViewer(RaceReplay replay, EndPanelState panel) {
  PendingRequest() = ReplayViewerRequest{std::move(replay), std::move(panel)};
}

std::optional<ReplayViewerRequest> TakeReplayViewerRequest() {
  std::optional<ReplayViewerRequest> request = std::move(PendingRequest());
  // Moving from an optional leaves it engaged, so without the reset the next call would hand out
  // an emptied request.
  PendingRequest().reset();
  return request;
}

ReplayViewer::ReplayViewer(engine::Engine& engine, RaceReplay replay,
                           std::optional<EndPanelState> panel)
    : engine_(engine), replay_(std::move(replay)), panel_(std::move(panel)) {
  // One entry more than there are frames: times of 0.01 and 0.02 s, if under the cap, give 0,
  // 0.01, 0.03. The extra entry keeps time() valid once the last frame has run and gives length()
  // its value.
  frameStart_.reserve(replay_.input.frames.size() + 1);
  frameStart_.push_back(0.0);
  for (const engine::FrameInput& frame : replay_.input.frames) {
    frameStart_.push_back(frameStart_.back() + RecordedSeconds(frame));
  }
  stepsAfter_.reserve(replay_.input.frames.size());
  engine::Log::Info("Replay: watching level " + std::to_string(replay_.level));
  Restart();
}

ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::Restart() {
  player_ = std::make_unique<RacePlayer>(engine_, replay_);
  player_->Prepare();
  engine::FrameRenderer* renderer = engine_.renderer();
  engine_.SetRenderer(nullptr);
  engine_.LoadSceneNow(kRaceScene);
  engine_.SetRenderer(renderer);
  // Taken after the load, so steps() counts from the start of this scene whatever the engine's
  // running total is.
  stepsAtStart_ = engine_.time().stepCount;
  // These point into the scene just replaced. Clearing them before the early return means the
  // methods that test for null have nothing stale to follow.
  viewCamera_ = nullptr;
  stepPoses_ = nullptr;
  race_ = nullptr;
  hudVeil_.Attach(engine_.scene());
  if (engine_.scene() == nullptr) return;
  race_ = engine_.scene()->FindObjectOfType<GameController>();
  // Last among the roots, so it changes no search the race makes; the deepest camera shows.
  engine::GameObject& object = engine_.scene()->CreateObject("ReplayCamera");
  viewCamera_ = &object.AddComponent<engine::Camera>();
  viewCamera_->depth = 100.0F;
  stepPoses_ = &object.AddComponent<StepPoses>();
}

double ReplayViewer::raceTime() const {
  return race_ == nullptr ? 0.0 : race_->CurrentLevel()->RaceTimeMs() / 1000.0;
}

std::uint64_t ReplayViewer::steps() const { return engine_.time().stepCount - stepsAtStart_; }

void ReplayViewer::RunRecordedFrame() {
  const std::size_t index = player_->nextFrame();
  engine::FrameRenderer* renderer = engine_.renderer();
  engine_.SetRenderer(nullptr);
  engine_.RunFrame(0.0);  // the player puts the recorded frame time in
  engine_.SetRenderer(renderer);
  // Stored the first time a frame runs. After a Restart the index is below the size, so frames run
  // again keep their old entry and the list holds one count for every frame reached so far.
  if (index == stepsAfter_.size()) stepsAfter_.push_back(steps());
}

// Forward, it runs just the frames in between; backward, it restarts from frame 0, so going from
// frame 500 to 400 runs 400 frames. kFrameBudget does not apply here: the whole distance is
// covered in this call.
void ReplayViewer::SeekToFrame(std::size_t frame) {
  frame = std::min(frame, replay_.input.frames.size());
  if (frame < player_->nextFrame()) Restart();
  while (player_->nextFrame() < frame) RunRecordedFrame();
  // Brings the playback clock to the frame reached; otherwise the next Frame would go on from the
  // old moment.
  clock_ = time();
}

void ReplayViewer::JumpBy(double seconds) {
  const double target = std::clamp(time() + seconds, 0.0, length());
  // The moment between frames nearest the target.
  const auto after = std::lower_bound(frameStart_.begin(), frameStart_.end(), target);
  auto at = after == frameStart_.end() ? after - 1 : after;
  // With frames starting at 0.02 and 0.04 and a target of 0.025, the gaps are 0.005 and 0.015, so
  // it steps back to 0.02. A tie keeps the later frame.
  if (at != frameStart_.begin() && target - *(at - 1) < *at - target) --at;
  SeekToFrame(static_cast<std::size_t>(at - frameStart_.begin()));
}

// A recorded frame may run no physics step, so this goes on until the step count changes, the
// recording ends or 64 frames have run.
void ReplayViewer::StepForward() {
  paused_ = true;
  const std::uint64_t from = steps();
  for (int i = 0; i < kFrameBudget && !player_->finished() && steps() == from; ++i) {
    RunRecordedFrame();
  }
  clock_ = time();
}

void ReplayViewer::StepBack() {
  paused_ = true;
  const std::size_t now = player_->nextFrame();
  if (now == 0) return;
  const std::uint64_t current = stepsAfter_[now - 1];
  // The first frame after which the current step had run: the state before it is one step back.
  const auto first =
      std::lower_bound(stepsAfter_.begin(), stepsAfter_.begin() + static_cast<std::ptrdiff_t>(now),
                       std::max<std::uint64_t>(current, 1));
  // With step counts 0, 1, 1, 2 after four frames, the search finds index 3, and seeking there
  // leaves three frames run and one step done; the next call finds index 1 and leaves no step.
  // Before the first step nothing reaches 1, so the search ends at the current frame and nothing
  // moves.
  SeekToFrame(static_cast<std::size_t>(first - stepsAfter_.begin()));
}

void ReplayViewer::ChangeSpeed(int by) {
  const int index =
      std::clamp(static_cast<int>(speedIndex_) + by, 0, static_cast<int>(kSpeeds.size()) - 1);
  speedIndex_ = static_cast<std::size_t>(index);
}

void ReplayViewer::NextCamera() {
  camera_ = camera_ == CameraMode::Chase  ? CameraMode::Side
            : camera_ == CameraMode::Side ? CameraMode::Free
                                          : CameraMode::Chase;
}

void ReplayViewer::Press(Control control) {
  if (closed_) return;  // the scene belongs to the race again
  switch (control) {
    case Control::Rewind:
      JumpBy(-kJumpSeconds);
      break;
    case Control::StepBack:
      StepBack();
      break;
    case Control::PlayPause:
      // At the end, play starts the race again.
      if (paused_ && player_->finished()) SeekToFrame(0);
      // The seek leaves paused_ alone, so this turns a finished, paused replay into one playing
      // from frame 0.
      TogglePause();
      break;
    case Control::StepForward:
      StepForward();
      break;
    case Control::Forward:
      JumpBy(kJumpSeconds);
      break;
    case Control::Slower:
      ChangeSpeed(-1);
      break;
    case Control::Faster:
      ChangeSpeed(1);
      break;
    case Control::Camera:
      NextCamera();
      break;
    case Control::Exit:
      closed_ = true;
      backOnEndPanel_ = ReturnToEndPanel();
      break;
  }
}

bool ReplayViewer::ReturnToEndPanel() {
  if (!panel_ || race_ == nullptr) return false;
  // The race has to reach its final state before the panel can come back, so the frames not yet
  // watched are run without drawing.
  SeekToFrame(replay_.input.frames.size());
  if (!race_->isCompleted() && !race_->isFailed()) {
    engine::Log::Warning("Replay ended before its race did; no end panel to go back to");
    return false;
  }
  engine_.SetFrameTap(nullptr);  // the scene runs on its own from here, as after the race
  if (viewCamera_ != nullptr) {
    viewCamera_->gameObject().SetActive(false);
    engine_.scene()->Destroy(viewCamera_->gameObject());
    viewCamera_ = nullptr;
    stepPoses_ = nullptr;
  }
  race_->ReturnFromReplay(replay_, *panel_);
  return true;
}

void ReplayViewer::Frame(double realFrameTime) {
  engine::Input& input = engine_.input();
  // The player's own input, which the recorded frames must not leave behind.
  const engine::FrameInput real = engine::CaptureFrame(input, realFrameTime);
  ReadControls(input, realFrameTime);
  if (!closed_ && !paused_ && !player_->finished()) {
    clock_ += std::clamp(realFrameTime, 0.0, engine::Time::kMaxRealFrameTime) * speed();
    int budget = kFrameBudget;
    // A frame runs once the moment shown is inside it, so that the steps around that moment
    // have run when it is drawn.
    while (!player_->finished() && frameStart_[player_->nextFrame()] < clock_ - 1e-9 &&
           budget-- > 0) {
      RunRecordedFrame();
    }
    // The budget falls below 0 only when a 65th frame was still due, because the count is tested
    // last. The clock then returns to the frame reached, which drops the backlog instead of
    // carrying it into the next real frame.
    if (budget < 0) clock_ = time();
    if (player_->finished()) paused_ = true;  // the last picture stays
  }
  engine::RestoreFrame(real, input);
  if (!closed_) Draw();
  // Spent here: the press that closed the viewer must not press the end panel's buttons too.
  input.EndFrame();
}

void ReplayViewer::Draw() {
  const auto render = [this] {
    // Called from inside DrawAt, after the in-between poses are set, so the camera is placed by
    // the same poses the picture shows.
    PlaceCamera();
    engine_.RenderFrame([this](engine::Overlay& overlay) { DrawControls(overlay); });
  };
  hudVeil_.DrawWithout([this, &render] {
    if (stepPoses_ != nullptr) {
      stepPoses_->DrawAt(StepsBack(), render);
    } else {
      render();
    }
  });
}

double ReplayViewer::StepsBack() const {
  // Stopped, the picture is the race's own state, the one the steps and the hash see.
  if (paused_ || player_->finished()) return 0.0;
  // The last frame run holds the moment shown: this much of the race's time before its end.
  const engine::Time& clocks = engine_.time();
  // How far clock_ lies before the end of the last frame run, in race time. The accumulator is
  // race time not yet stepped, so it is taken off below: with 20 ms steps, 10 ms before the end
  // and 5 ms accumulated, the result is 1 + 5 / 20 = 1.25 steps back.
  const double beforeFrameEnd = (time() - clock_) * clocks.timeScale;
  // The picture runs one step behind the simulation, so that the moment drawn always lies
  // between two steps already run.
  return 1.0 + (beforeFrameEnd - clocks.fixedAccumulator) / engine::Time::kFixedStep;
}

void ReplayViewer::ReadControls(engine::Input& input, double realFrameTime) {
  // Read once, so a Tab press in this call changes the camera but not which keys and drags apply
  // until the next call.
  const bool free = camera_ == CameraMode::Free;
  if (input.WasPressed(Key::Escape)) Press(Control::Exit);
  if (input.WasPressed(Key::Space)) Press(Control::PlayPause);
  if (input.WasPressed(Key::Return)) Press(static_cast<Control>(focus_));
  if (input.WasPressed(Key::Tab)) Press(Control::Camera);
  // Keys of their own: in the free camera W and S turn it.
  if (input.WasPressed(Key::Minus)) Press(Control::Slower);
  if (input.WasPressed(Key::Plus)) Press(Control::Faster);
  if (free) {
    const auto dt = static_cast<float>(realFrameTime);
    freeYaw_ += input.GetEngineAxis("Horizontal") * kFreeTurnRate * dt;
    freePitch_ =
        std::clamp(freePitch_ + input.GetEngineAxis("Vertical") * kFreeTurnRate * dt, -5.0F, 80.0F);
  } else {
    // Adds the count before taking one off, because focus_ is unsigned: from 0 it gives (0 + 9 -
    // 1) % 9 = 8, the Exit control.
    if (input.WasPressed(Key::Left)) focus_ = (focus_ + kControlCount - 1) % kControlCount;
    if (input.WasPressed(Key::Right)) focus_ = (focus_ + 1) % kControlCount;
    if (input.WasPressed(Key::Down)) Press(Control::Rewind);
    if (input.WasPressed(Key::Up)) Press(Control::Forward);
    if (input.WasPressed(Key::A)) Press(Control::StepBack);
    if (input.WasPressed(Key::D)) Press(Control::StepForward);
  }
  for (const engine::PointerEvent& event : input.pointerEvents()) {
    std::size_t control = 0;
    while (control < kControlCount && !ControlRect(control).Contains(event.position)) ++control;
    const bool onBar = control < kControlCount;
    if (event.phase == engine::PointerEvent::Phase::Up) {
      // A control acts on release, and a drag that began off the bar does not press the control it
      // ends over.
      if (onBar && !drag_) {
        focus_ = control;
        Press(static_cast<Control>(focus_));
      }
      drag_.reset();
    } else if (event.phase == engine::PointerEvent::Phase::Down) {
      if (!onBar && free) drag_ = event.position;
    } else if (drag_) {
      freeYaw_ += (event.position.x - drag_->x) * kDragDegreesPerUnit;
      freePitch_ = std::clamp(freePitch_ - (event.position.y - drag_->y) * kDragDegreesPerUnit,
                              -5.0F, 80.0F);
      drag_ = event.position;
    }
  }
}

void ReplayViewer::PlaceCamera() {
  if (viewCamera_ == nullptr || race_ == nullptr || race_->currentBoat == nullptr) return;
  const engine::Transform& boat = race_->currentBoat->transform();
  const Vec3 ski = boat.position();
  // Pitch and roll are left out, so the camera stays level when the boat tips. At heading 0,
  // forward is +z and right is +x.
  const float heading = glm::radians(boat.eulerAngles().y);
  const Vec3 forward(std::sin(heading), 0.0F, std::cos(heading));
  const Vec3 right(forward.z, 0.0F, -forward.x);
  const Vec3 up(0.0F, 1.0F, 0.0F);
  Vec3 eye;
  switch (camera_) {
    case CameraMode::Chase:
      eye = ski - forward * 9.0F + up * 3.5F;
      break;
    case CameraMode::Side:
      eye = ski + right * 12.0F + up * 2.5F;
      break;
    case CameraMode::Free: {
      // Added to the boat's heading, so the free camera turns with it: 0 looks from ahead, 180
      // from behind, and the starting 150 from behind and to its right.
      const float yaw = heading + glm::radians(freeYaw_);
      const float pitch = glm::radians(freePitch_);
      eye = ski + freeDistance_ * Vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                       std::cos(yaw) * std::cos(pitch));
      break;
    }
  }
  engine::Transform& lens = viewCamera_->transform();
  lens.SetPosition(eye);
  lens.SetRotation(engine::LookRotation(ski + up - eye));
}

std::string ReplayViewer::StatusLine() const {
  std::array<char, kStatusLength> line{};
  return std::string(FormatStatus(line));
}

std::string_view ReplayViewer::FormatStatus(std::array<char, kStatusLength>& line) const {
  static constexpr const char* kCameraNames[] = {"CHASE", "SIDE", "FREE"};
  const int written = std::snprintf(
      line.data(), line.size(), "REPLAY  %.2f / %.2f s   %gx   %s   %s CAMERA   step %llu",
      raceTime(), raceLength(), static_cast<double>(speed()), paused_ ? "PAUSED" : "PLAYING",
      kCameraNames[static_cast<int>(camera_)], static_cast<unsigned long long>(steps()));
  // snprintf returns the length the full text needs, so a cut line can report more than was
  // stored: 140 becomes 127, and a negative error value becomes 0. The view points into the
  // caller's buffer and lasts no longer than it.
  return {line.data(), static_cast<std::size_t>(std::clamp<int>(written, 0, kStatusLength - 1))};
}

void ReplayViewer::DrawControls(engine::Overlay& overlay) const {
  // Labels take screen units from the top-left; the canvas counts from the bottom-left.
  const engine::CanvasViewport viewport =
      engine::CanvasViewport::Fit(overlay.Width(), overlay.Height());
  const float scale = viewport.scale;
  // Turns a height above the canvas bottom into a distance from the screen top: the bar's upper
  // edge, at 10 + 34 = 44 units, lands 44 * scale above the surface's lower edge.
  const auto screenTop = [&viewport](float canvasTop) {
    return viewport.surface.y - canvasTop * viewport.scale;
  };
  static constexpr const char* kCameraLabels[] = {"CHASE", "SIDE", "FREE"};
  const std::array<const char*, kControlCount> labels = {"<< 5 s",
                                                         "|< STEP",
                                                         paused_ ? "PLAY" : "PAUSE",
                                                         "STEP >|",
                                                         "5 s >>",
                                                         "SLOWER",
                                                         "FASTER",
                                                         kCameraLabels[static_cast<int>(camera_)],
                                                         "EXIT"};
  // Drawn every frame: formatted on the stack, never on the heap.
  std::array<char, 24> label{};
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const char* frame = i == focus_ ? "[%s]" : " %s";
    const int length = std::snprintf(label.data(), label.size(), frame, labels[i]);
    const CanvasRect rect = ControlRect(i);
    overlay.Label(rect.x * scale, screenTop(rect.y + rect.height), rect.width * scale,
                  22.0F * scale,
                  std::string_view(label.data(), static_cast<std::size_t>(std::max(length, 0))));
  }
  std::array<char, kStatusLength> status{};
  overlay.Label(kBarLeft * scale, screenTop(kBarBottom + kControlHeight + 30.0F),
                kControlWidth * static_cast<float>(kControlCount) * scale, 20.0F * scale,
                FormatStatus(status));
}

}  // namespace game
