/*
 * Times how long a rival crowds the player or barely moves, and turns those timers into two
 * reactions: giving way, or a restart. Watch feeds the timers each frame and calls Recover on a
 * stall, while RecoverLater reaches the same Recover after a wait. Begin has to run first, since
 * its stored pose is the fallback for a restart.
 */
#include "game/jetski/RivalConduct.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"

namespace game {
namespace {

using engine::Vec3;

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void RivalConduct::Begin() {
  startPosition_ = rival_.transform().position();
  startRotation_ = rival_.transform().rotation();
}

void RivalConduct::Watch(float dt, float speed) {
  givingWaySeconds_ = std::max(0.0F, givingWaySeconds_ - dt);
  const Vec3 player = rival_.gc->currentBoat->transform().position();
  const bool pushing = FlatDistance(player, rival_.transform().position()) < kPushDistance;
  // One frame out of range clears the count. It also runs while giving way, so a rival that stays
  // close renews its 1.5 s after 1 s, before it runs out.
  pushingSeconds_ = pushing ? pushingSeconds_ + dt : 0.0F;
  if (pushingSeconds_ > kPushSeconds) {
    pushingSeconds_ = 0.0F;
    givingWaySeconds_ = kGiveWaySeconds;
  }
  // Backing off slowly is not being stuck.
  stuckSeconds_ = speed < kStuckSpeed && !givingWay() ? stuckSeconds_ + dt : 0.0F;
  if (stuckSeconds_ >= kRecoverSeconds) Recover();
}

float RivalConduct::SteerAwayFromPlayer() const {
  const Vec3 player =
      rival_.transform().InverseTransformPoint(rival_.gc->currentBoat->transform().position());
  return player.x > 0.0F ? -1.0F : 1.0F;
}

void RivalConduct::Reached(const engine::Transform& checkpoint) {
  // Matched by identity, so this must run before Waypoint moves on.
  if (&checkpoint != rival_.Waypoint) return;
  ++checkpointsPassed_;
  lastCheckpoint_ = &checkpoint;
}

engine::Routine RivalConduct::RecoverLater() {
  co_await engine::WaitSeconds(kRecoverSeconds);
  Recover();
}

void RivalConduct::Recover() {
  const Vec3 base = lastCheckpoint_ != nullptr ? lastCheckpoint_->position() : startPosition_;
  engine::Quat facing = startRotation_;
  if (rival_.Waypoint != nullptr) {
    const Vec3 to = rival_.Waypoint->position() - base;
    if (std::hypot(to.x, to.z) > 0.0F) {
      // Yaw is measured from +Z towards +X: a next checkpoint at (5, 0, 0) from base gives 90
      // degrees.
      facing = engine::EulerToQuat({0.0F, glm::degrees(std::atan2(to.x, to.z)), 0.0F});
    }
  }
  const Vec3 across = engine::Right(facing);
  const auto racers = rival_.gc->CurrentLevel()->Racers();
  Vec3 spot(base.x, 0.0F, base.z);
  // A racer exactly on base blocks 0, 4 and -4, all within 6, so the rival lands at 8. If every
  // shift is taken, the last one, -8, is used anyway.
  for (const float shift : {0.0F, 4.0F, -4.0F, 8.0F, -8.0F}) {
    spot = Vec3(base.x, 0.0F, base.z) + across * shift;
    const bool taken = std::any_of(racers.begin(), racers.end(), [&](const JetSkiController* r) {
      return r != &rival_ && FlatDistance(r->transform().position(), spot) < 2.0F * kPushDistance;
    });
    if (!taken) break;
  }
  stuckSeconds_ = 0.0F;
  pushingSeconds_ = 0.0F;
  givingWaySeconds_ = 0.0F;
  rival_.StartAgainAt(spot, facing);
}

}  // namespace game
