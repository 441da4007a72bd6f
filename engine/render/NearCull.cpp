/*
 * Finds the point of a mesh's box nearest the eye by clamping the eye to the bounds in model
 * space, then measures the distance in world space.
 */
#include "engine/render/NearCull.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

bool WithinReach(const glm::mat4& model, Vec3 boundsMin, Vec3 boundsMax, Vec3 eye, float reach) {
  // A flattened matrix has no inverse, so it must be caught before the next step.
  if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12F) return false;  // flattened away
  const Vec3 local = Vec3(glm::affineInverse(model) * glm::vec4(eye, 1.0F));
  const Vec3 nearest = glm::clamp(local, boundsMin, boundsMax);
  const Vec3 world = Vec3(model * glm::vec4(nearest, 1.0F));
  return glm::length(world - eye) <= reach;
}

}  // namespace engine
