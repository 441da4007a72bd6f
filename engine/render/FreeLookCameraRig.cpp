/*
 * Orbits by rotating the camera's current offset from the target a little each frame; no angle or
 * radius is stored, so wherever the transform is placed sets the orbit.
 */
#include "engine/render/FreeLookCameraRig.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"

namespace engine {

void FreeLookCameraRig::LateUpdate() {
  if (target == nullptr) return;
  const Vec3 centre = target->position();
  const float turn = glm::radians(orbitSpeed * time().unscaledDeltaTime);
  const Vec3 offset =
      glm::angleAxis(turn, Vec3(0.0F, 1.0F, 0.0F)) * (transform().position() - centre);
  transform().SetPosition(centre + offset);
  transform().SetRotation(LookRotation(-offset));
}

}  // namespace engine
