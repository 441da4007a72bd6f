#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// The soft dark patch an object lays on the water: under it along the sun, turned with its
// heading, fading and spreading as it rises.
struct ShadowBlob {
  glm::mat4 model;  // places the unit "shadow" disc
  float strength;   // its opacity at the centre
};

// halfExtents: across and along the caster's heading, in the caster's own units (scaled by its
// model matrix). None once the caster is too high above the water or sunk well below it.
std::optional<ShadowBlob> ShadowBlobFor(const glm::mat4& casterModel, Vec2 halfExtents,
                                        float waterY, Vec3 toSun);

}  // namespace engine
