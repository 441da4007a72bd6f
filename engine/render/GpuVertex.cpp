/*
 * Packs a built mesh vertex into its smaller GPU form by clamping, scaling and rounding normals,
 * colours and flags to integers, while position and uv pass through unchanged.
 */
#include "engine/render/GpuVertex.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Scaling by 32767 keeps the range symmetric: -1 gives -32767, 0 stays exactly 0, and -32768 is
// never produced.
std::int16_t SignedUnit(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0F, 1.0F) * 32767.0F));
}

// Rounds to nearest rather than truncating, so 0.5 (127.5) becomes 128.
std::uint8_t Unit(float value) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0F));
}
}  // namespace

// The normal is not rescaled to unit length here; a component beyond ±1 is clamped on its own,
// which would tilt the direction.
GpuVertex ToGpu(const MeshVertex& vertex) {
  const Vec3& n = vertex.normal;
  return GpuVertex{vertex.position,
                   {SignedUnit(n.x), SignedUnit(n.y), SignedUnit(n.z), 0},
                   vertex.uv,
                   ColorBytes(vertex.color),
                   {Unit(vertex.textured), Unit(vertex.glow), Unit(vertex.tinted), 0}};
}

std::array<std::uint8_t, 4> ColorBytes(const Color& color) {
  return {Unit(color.x), Unit(color.y), Unit(color.z), Unit(color.w)};
}

}  // namespace engine
