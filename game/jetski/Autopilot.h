#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class Checkpoint;
class GameController;

// Drives the player's jet ski for scripts, demos and level checks: full throttle, steering with
// the AI's law and line (round barrels, rocks and buoys) toward the next checkpoint not
// yet taken, and the flip control pressed in the air
// while the level still demands stunts. It only sets the input axes, as a player would.
class Autopilot : public engine::Component {
  ENGINE_COMPONENT(Autopilot)
 public:
  GameController* gc = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // -1..1: three times the sideways share of the direction to the target, like the AI's steer.
  static float SteerToward(const engine::Transform& jetSki, engine::Vec3 target);

 private:
  engine::Transform* NextCheckpoint() const;
  void PressFlipWhenAirborne();
  void CollectRamps(const engine::GameObject& object);
  engine::Vec3 RampOnTheWay(const engine::Transform& boat, engine::Vec3 target) const;

  std::vector<Checkpoint*> chain_;  // the current level's checkpoints, in order
  std::vector<const engine::Transform*> ramps_;
};

}  // namespace game
