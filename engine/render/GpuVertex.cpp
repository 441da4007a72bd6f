#include "engine/render/GpuVertex.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::int16_t SignedUnit(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0F, 1.0F) * 32767.0F));
}

std::uint8_t Unit(float value) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0F));
}
}  // namespace

GpuVertex ToGpu(const MeshVertex& vertex) {
  const Vec3& n = vertex.normal;
  const Color& c = vertex.color;
  return GpuVertex{vertex.position,
                   {SignedUnit(n.x), SignedUnit(n.y), SignedUnit(n.z), 0},
                   vertex.uv,
                   {Unit(c.x), Unit(c.y), Unit(c.z), Unit(c.w)},
                   {Unit(vertex.textured), Unit(vertex.glow), Unit(vertex.tinted), 0}};
}

}  // namespace engine
