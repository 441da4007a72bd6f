#pragma once

#include <optional>

#include "engine/core/FrameTap.h"
#include "engine/replay/InputRecorder.h"
#include "game/replay/RaceReplay.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class LevelManager;

// Records the race from the frame after the race scene is built to its end: every frame's
// input for the replay, the checkpoint times and a light pose track of the player's jet ski
// for ghosts and splits. Each finished race is kept as the level's last run in the data folder.
class RaceRecorder : public engine::FrameTap {
 public:
  RaceRecorder(engine::Engine& engine, const LevelManager& level, const engine::Transform& jetSki,
               RaceReplay header);
  ~RaceRecorder() override;
  RaceRecorder(const RaceRecorder&) = delete;
  RaceRecorder& operator=(const RaceRecorder&) = delete;

  void BeforeFrame(engine::Input& input, double& realFrameTime) override;
  void ClickedBetweenFrames(const engine::GameObject& control) override;

  // A script handed the jet ski to the autopilot before the next frame.
  void AutopilotEngaged();
  // Ends the recording and saves it as the level's last run.
  void Finish(bool won);
  // Keeps the finished run as the level's best as well; false for a lost or unfinished run, or
  // when it cannot be written.
  bool KeepAsBest();

  // The finished run, once Finish has run.
  const std::optional<RaceReplay>& finished() const { return finished_; }
  // Seconds since START on the level's race clock (paused time excluded); 0 before it.
  float RaceTime() const;

 private:
  void NoteProgress();

  engine::Engine& engine_;
  const LevelManager& level_;
  const engine::Transform& jetSki_;
  engine::InputRecorder input_;
  RaceReplay header_;
  RunTrack run_;
  float nextPoseTime_ = 0.0F;
  std::optional<RaceReplay> finished_;
};

}  // namespace game
