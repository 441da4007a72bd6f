#include "engine/render/FollowCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// The ray to the camera starts this far above the target, clear of the surface it rides on.
constexpr float kRayLift = 1.0F;

Vec3 Direction(float yawDegrees) {
  const float yaw = glm::radians(yawDegrees);
  return {std::sin(yaw), 0.0F, std::cos(yaw)};
}

float Yaw(Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
}  // namespace

// Upside down in a flip, the nose points back over the tail: the heading is still the way the
// top faced. Pointing straight up or down, the last heading holds.
float FollowCameraRig::TargetHeading() {
  const Vec3 nose = target->up().y < 0.0F ? -target->forward() : target->forward();
  if (std::hypot(nose.x, nose.z) > 0.1F) heading_ = Yaw(nose);
  return heading_;
}

Vec3 FollowCameraRig::Unblocked(Vec3 from, Vec3 goal) const {
  const float length = glm::length(goal - from);
  if (length <= clearance) return goal;
  const float hit = engine().physics().StaticHitFraction(from, goal);
  if (hit >= 1.0F) return goal;
  return from + (goal - from) * std::max(0.0F, hit - clearance / length);
}

void FollowCameraRig::LateUpdate() {
  if (target == nullptr) return;
  const float heading = TargetHeading();
  const Vec3 at = target->position();
  const bool newTarget = placedFor_ != target;
  placedFor_ = target;

  // Where the camera stands now, seen from the target, eased toward where it belongs.
  const Vec3 offset = transform().position() - at;
  const float now = std::hypot(offset.x, offset.z);
  float trail = newTarget || now < 0.1F ? 0.0F : DeltaAngle(Yaw(-offset), heading);
  float back = newTarget ? distance : now;
  float up = newTarget ? height : offset.y;
  if (!newTarget) {
    const float dt = time().deltaTime;
    const float ease = 1.0F - std::exp(-smoothing * dt);
    trail *= std::exp(-turnSmoothing * dt);
    back += (distance - back) * ease;
    up += (height - up) * ease;
  }
  trail = std::clamp(trail, -maxLag, maxLag);
  back = std::min(back, 2.0F * distance);

  const Vec3 goal = at - Direction(heading - trail) * back + Vec3(0.0F, up, 0.0F);
  transform().SetPosition(Unblocked(at + Vec3(0.0F, kRayLift, 0.0F), goal));
  const Vec3 lookAt = at + Direction(heading) * lookAhead;
  transform().SetRotation(LookRotation(lookAt - transform().position()));
}

}  // namespace engine
