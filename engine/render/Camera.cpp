/*
 * Decides whether a camera may show and builds the matrices that take world points to clip space,
 * from the transform and fields as they stand at each call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/FreeLookCameraRig.h"

namespace engine {

bool Camera::showing() const {
  if (!isActiveAndEnabled()) return false;
  const auto* rig = gameObject().GetComponentInParent<FreeLookCameraRig>();
  return rig == nullptr || rig->enabled();
}

glm::mat4 Camera::ViewMatrix() const {
  // Scale is left out of the pose, so a scaled object does not stretch the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0F), transform().position()) *
                         glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // A zero, negative or NaN aspect falls back to a square view.
  const float safeAspect = aspect > 0.0F ? aspect : 1.0F;
  if (orthographic) {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * safeAspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), safeAspect, nearClip, farClip);
}

}  // namespace engine
