/*
 * Taps the engine's frames during a live race, passing each one to the input recorder and sampling
 * the jet ski's pose on the race clock. The constructor captures seed and clocks, so it must run
 * before the first recorded frame. Finish closes the recording and builds the replay that
 * KeepAsBest may then store a second time.
 */
#include "game/replay/RaceRecorder.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/race/LevelManager.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayFolder.h"

namespace game {

RaceRecorder::RaceRecorder(engine::Engine& engine, const LevelManager& level,
                           const engine::Transform& jetSki, RaceReplay header)
    : engine_(engine), level_(level), jetSki_(jetSki), header_(std::move(header)) {
  header_.gameVersion = GameVersion();
  header_.seed = engine.sceneSeed();
  header_.start = engine.time();
  // Room for two minutes of poses at ten per second; longer races just grow the vector.
  run_.poses.reserve(1200);
  engine_.SetFrameTap(this);
}

RaceRecorder::~RaceRecorder() {
  if (engine_.frameTap() == this) engine_.SetFrameTap(nullptr);
}

void RaceRecorder::BeforeFrame(engine::Input& input, double& realFrameTime) {
  if (input_.stopped()) return;
  // What the frames before this one did, as of the time they ran at.
  NoteProgress();
  input_.BeforeFrame(input, realFrameTime);
}

void RaceRecorder::ClickedBetweenFrames(const engine::GameObject& control) {
  input_.ClickedBetweenFrames(control);
}

void RaceRecorder::AutopilotEngaged() {
  if (!input_.stopped() && !header_.autopilotFrame) {
    // The count of frames recorded so far is the zero-based index of the next: after 120 frames
    // this stores 120.
    header_.autopilotFrame = static_cast<std::uint32_t>(input_.track().frames.size());
  }
}

float RaceRecorder::RaceTime() const { return static_cast<float>(level_.RaceTimeMs()) / 1000.0F; }

void RaceRecorder::NoteProgress() {
  if (!level_.raceClock().started()) return;
  const float now = RaceTime();
  if (!run_.poses.empty() && now + 1e-4F < nextPoseTime_) return;
  run_.poses.push_back({now, jetSki_.position(), jetSki_.rotation()});
  // The next sample lies on the fixed grid, so a late frame does not shift later ones: a pose at
  // 0.25 s gives floor(2.5) + 1 = 3, hence 0.3 s. The small addend keeps a quotient just under a
  // whole number from naming the same grid point again.
  nextPoseTime_ =
      (std::floor(now / RunTrack::kPoseInterval + 1e-3F) + 1.0F) * RunTrack::kPoseInterval;
}

void RaceRecorder::Finish(bool won) {
  if (input_.stopped()) return;
  NoteProgress();
  // With the clock started, NoteProgress has left at least one pose, so back() is valid. The extra
  // pose makes the track end exactly at the finish.
  if (level_.raceClock().started() && run_.poses.back().time < RaceTime()) {
    run_.poses.push_back({RaceTime(), jetSki_.position(), jetSki_.rotation()});
  }
  run_.checkpointMs = level_.raceClock().laps();
  run_.finishMs = level_.RaceTimeMs();
  input_.Stop();
  RaceReplay replay = header_;
  replay.won = won;
  replay.input = input_.track();
  replay.run = run_;
  finished_ = std::move(replay);
  if (engine_.dataFolder()) {
    ReplayFile::Save(LastReplayPath(*engine_.dataFolder(), finished_->level), *finished_);
  }
}

bool RaceRecorder::KeepAsBest() {
  if (!finished_ || !finished_->won || !engine_.dataFolder()) return false;
  return ReplayFile::Save(BestReplayPath(*engine_.dataFolder(), finished_->level), *finished_);
}

}  // namespace game
