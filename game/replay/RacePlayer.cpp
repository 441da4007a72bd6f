/*
 * Replays a recorded race by feeding its stored input to the engine through the frame tap. Prepare
 * restores the clocks and seed before the scene is built; after that BeforeFrame runs ahead of
 * each simulated frame.
 */
#include "game/replay/RacePlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/jetski/Autopilot.h"

namespace game {

// The base class is initialised before the members, so it reads replay.input before the move
// empties replay.
RacePlayer::RacePlayer(engine::Engine& engine, RaceReplay replay)
    : engine::InputPlayer(engine, replay.input), engine_(engine), replay_(std::move(replay)) {
  replay_.input = {};  // the player's own copy is the one that plays
}

RacePlayer::~RacePlayer() {
  // Another tap may have been installed since, and that one must stay.
  if (engine_.frameTap() == this) engine_.SetFrameTap(nullptr);
}

void RacePlayer::Prepare() {
  engine::Time& time = engine_.time();
  time.time = replay_.start.time;
  time.realtimeSinceStartup = replay_.start.realtimeSinceStartup;
  time.fixedAccumulator = replay_.start.fixedAccumulator;
  time.frameCount = replay_.start.frameCount;
  engine_.SetNextSceneSeed(replay_.seed);
  engine_.SetFrameTap(this);
}

void RacePlayer::BeforeFrame(engine::Input& input, double& realFrameTime) {
  // The autopilot is enabled ahead of the frame's input, the same point at which the recorder
  // noted it.
  if (replay_.autopilotFrame && nextFrame() == *replay_.autopilotFrame && engine_.scene()) {
    if (auto* autopilot = engine_.scene()->FindObjectOfType<Autopilot>())
      autopilot->SetEnabled(true);
  }
  engine::InputPlayer::BeforeFrame(input, realFrameTime);
}

RacePlayer* CurrentRacePlayer(const engine::Engine& engine) {
  return engine.replaying() ? dynamic_cast<RacePlayer*>(engine.frameTap()) : nullptr;
}

}  // namespace game
