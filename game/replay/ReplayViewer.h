#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/replay/RaceHudVeil.h"
#include "game/replay/RacePlayer.h"
#include "game/replay/RaceReplay.h"
#include "game/replay/StepPoses.h"
#include "game/ui/EndPanelState.h"

namespace engine {
class Camera;
class Engine;
class Input;
class Overlay;
}  // namespace engine

namespace game {

class GameController;

// Watches a recorded race: plays it in the race scene at 0.25x to 4x, pauses, jumps back and
// forward by 5 s, steps one physics step either way, and films it from behind, from the side or
// from a camera the player moves. It drives the frames itself (the application hands it each
// real frame): the recorded frames run as the speed asks, a paused replay only draws. A jump
// back builds the race scene again and runs the recorded frames up to the moment asked for
// without drawing them, which the headless simulation does in a few milliseconds. EXIT runs the
// race to its end and hands the scene back to the race, on the end panel the player came from.
class ReplayViewer {
 public:
  enum class CameraMode { Chase, Side, Free };
  enum class Control {
    Rewind,
    StepBack,
    PlayPause,
    StepForward,
    Forward,
    Slower,
    Faster,
    Camera,
    Exit
  };
  static constexpr std::array<float, 5> kSpeeds = {0.25F, 0.5F, 1.0F, 2.0F, 4.0F};
  static constexpr double kJumpSeconds = 5.0;

  // Without an end panel to go back to, EXIT only closes the viewer.
  ReplayViewer(engine::Engine& engine, RaceReplay replay,
               std::optional<EndPanelState> panel = std::nullopt);
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // One real frame: the player's controls, the recorded frames that are due, the picture.
  void Frame(double realFrameTime);

  void Press(Control control);
  void TogglePause() { paused_ = !paused_; }
  void JumpBy(double seconds);
  void StepForward();
  void StepBack();
  void ChangeSpeed(int by);
  void NextCamera();
  // Shows the race as it stood after `frame` recorded frames.
  void SeekToFrame(std::size_t frame);

  bool paused() const { return paused_; }
  float speed() const { return kSpeeds[speedIndex_]; }
  CameraMode camera() const { return camera_; }
  bool closed() const { return closed_; }
  // Closed, the race scene shows the end panel again and runs on its own.
  bool backOnEndPanel() const { return backOnEndPanel_; }
  // Seconds of the recording shown so far, and in all: from the scene's start, the intro and
  // the brief included. Jumps and the speed go by these.
  double time() const { return frameStart_[player_->nextFrame()]; }
  double length() const { return frameStart_.back(); }
  // The replayed race's clock, from START as the HUD counts it (0 before), and its time at the
  // end: what the status line shows.
  double raceTime() const;
  double raceLength() const { return replay_.run.finishMs / 1000.0; }
  std::size_t frame() const { return player_->nextFrame(); }
  std::uint64_t steps() const;
  // The status line and the control bar, as drawn.
  std::string StatusLine() const;
  const engine::Camera* viewCamera() const { return viewCamera_; }

 private:
  void Restart();
  bool ReturnToEndPanel();
  void RunRecordedFrame();
  void ReadControls(engine::Input& input, double realFrameTime);
  void Draw();
  void PlaceCamera();
  // How many physics steps before the last one the picture shows.
  double StepsBack() const;
  void DrawControls(engine::Overlay& overlay) const;
  static constexpr int kStatusLength = 128;
  std::string_view FormatStatus(std::array<char, kStatusLength>& line) const;

  engine::Engine& engine_;
  RaceReplay replay_;
  std::optional<EndPanelState> panel_;
  std::unique_ptr<RacePlayer> player_;
  std::vector<double> frameStart_;  // recorded seconds before each frame; one more for the end
  std::vector<std::uint64_t> stepsAfter_;  // physics steps run after each frame, as seen
  std::uint64_t stepsAtStart_ = 0;
  double clock_ = 0.0;  // recorded seconds the player has watched
  bool paused_ = false;
  std::size_t speedIndex_ = 2;
  CameraMode camera_ = CameraMode::Chase;
  std::size_t focus_ = static_cast<std::size_t>(Control::PlayPause);
  bool closed_ = false;
  bool backOnEndPanel_ = false;
  engine::Camera* viewCamera_ = nullptr;
  StepPoses* stepPoses_ = nullptr;
  GameController* race_ = nullptr;  // of the race scene built last
  RaceHudVeil hudVeil_;
  // The free camera: around the jet ski, in degrees and metres.
  float freeYaw_ = 150.0F;
  float freePitch_ = 15.0F;
  float freeDistance_ = 14.0F;
  std::optional<engine::Vec2> drag_;
};

// The end panels ask for the viewer; the application opens it after the frame.
struct ReplayViewerRequest {
  RaceReplay replay;
  EndPanelState panel;
};
void RequestReplayViewer(RaceReplay replay, EndPanelState panel);
std::optional<ReplayViewerRequest> TakeReplayViewerRequest();

}  // namespace game
