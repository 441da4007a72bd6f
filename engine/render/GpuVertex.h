#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace engine {

// A mesh vertex as the GPU keeps it: 36 bytes rather than 60. The normal is read back as
// normalised shorts, colour and flags as normalised bytes; the picture has 8 bits a channel,
// so none of it shows. Position and uv stay floats: props span hundreds of metres and uvs tile.
struct GpuVertex {
  Vec3 position{0.0F};
  std::array<std::int16_t, 4> normal{};  // x, y, z, unused
  Vec2 uv{0.0F};
  std::array<std::uint8_t, 4> color{};
  std::array<std::uint8_t, 4> params{};  // textured, glow, tinted, unused
};
static_assert(sizeof(GpuVertex) == 36, "no padding between the attributes");

GpuVertex ToGpu(const MeshVertex& vertex);
// A colour as four normalised bytes, each channel clamped to 0..1.
std::array<std::uint8_t, 4> ColorBytes(const Color& color);

}  // namespace engine
