#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class JetSkiController;

// How a rival races among others: it gives way to a player it has been pushing, starts again from
// the last checkpoint it passed after a blast or a stall, and counts the checkpoints it passed.
class RivalConduct {
 public:
  // A rival closer than kPushDistance to the player pushes it; after kPushSeconds of that it
  // backs off for kGiveWaySeconds. A rival slower than kStuckSpeed for kRecoverSeconds, or blown
  // up that long ago, starts again.
  static constexpr float kPushDistance = 3.0F;
  static constexpr float kPushSeconds = 1.0F;
  static constexpr float kGiveWaySeconds = 1.5F;
  static constexpr float kStuckSpeed = 1.0F;
  static constexpr float kRecoverSeconds = 2.0F;

  explicit RivalConduct(JetSkiController& rival) : rival_(rival) {}

  // Remembers where the rival starts, for a restart before any checkpoint.
  void Begin();
  // Once per frame of a started race, with the rival's speed.
  void Watch(float dt, float speed);
  bool givingWay() const { return givingWaySeconds_ > 0.0F; }
  // Full lock away from the player.
  float SteerAwayFromPlayer() const;

  // A checkpoint's trigger met the rival; it counts when it is the one the rival steered for.
  void Reached(const engine::Transform& checkpoint);
  int checkpointsPassed() const { return checkpointsPassed_; }

  // The restart after a blast: kRecoverSeconds later.
  engine::Routine RecoverLater();
  // Back at the last checkpoint passed, facing the next, beside any jet ski already there, with
  // full health and the engine running.
  void Recover();

 private:
  JetSkiController& rival_;
  int checkpointsPassed_ = 0;
  const engine::Transform* lastCheckpoint_ = nullptr;
  engine::Vec3 startPosition_{0.0F};
  engine::Quat startRotation_{1.0F, 0.0F, 0.0F, 0.0F};
  float pushingSeconds_ = 0.0F;
  float givingWaySeconds_ = 0.0F;
  float stuckSeconds_ = 0.0F;
};

}  // namespace game
