#pragma once

#include "engine/replay/InputPlayer.h"
#include "game/replay/RaceReplay.h"

namespace engine {
class Engine;
}

namespace game {

// Plays a recorded race back: Prepare() puts the clocks and the random seed where they stood
// when the race was recorded and takes over the frames' input; the race scene, loaded next,
// then runs the same simulation. The race controller reads the level and jet ski from it and
// keeps the player's saved progress out of the replayed race.
class RacePlayer : public engine::InputPlayer {
 public:
  RacePlayer(engine::Engine& engine, RaceReplay replay);
  ~RacePlayer() override;
  RacePlayer(const RacePlayer&) = delete;
  RacePlayer& operator=(const RacePlayer&) = delete;

  // Call just before loading the race scene.
  void Prepare();
  void BeforeFrame(engine::Input& input, double& realFrameTime) override;

  const RaceReplay& replay() const { return replay_; }

 private:
  engine::Engine& engine_;
  RaceReplay replay_;
};

// The player driving the engine's frames now, or nullptr when the player drives them.
RacePlayer* CurrentRacePlayer(const engine::Engine& engine);

}  // namespace game
