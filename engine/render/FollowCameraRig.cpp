#include "engine/render/FollowCameraRig.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void FollowCameraRig::LateUpdate() {
  if (target == nullptr) return;
  // Behind the target along its heading only, so flips and rolls do not spin the view.
  Vec3 heading = target->forward();
  heading.y = 0.0F;
  heading = glm::length(heading) > 1e-4F ? glm::normalize(heading) : Vec3(0.0F, 0.0F, 1.0F);
  const Vec3 goal = target->position() - heading * distance + Vec3(0.0F, height, 0.0F);
  const bool newTarget = placedFor_ != target;
  placedFor_ = target;
  const float t = newTarget ? 1.0F : 1.0F - std::exp(-smoothing * time().deltaTime);
  transform().SetPosition(Lerp(transform().position(), goal, t));
  const Vec3 lookAt = target->position() + heading * lookAhead;
  transform().SetRotation(LookRotation(lookAt - transform().position()));
}

}  // namespace engine
