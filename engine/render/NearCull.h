#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

// True when a mesh's box (local bounds placed by its model matrix) comes within reach metres of
// the eye, inside included. Under a non-uniform scale the distance is an upper bound.
bool WithinReach(const glm::mat4& model, Vec3 boundsMin, Vec3 boundsMax, Vec3 eye, float reach);

}  // namespace engine
