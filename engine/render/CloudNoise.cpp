#include "engine/render/CloudNoise.h"

#include <cmath>

namespace engine {
namespace {
// A well-mixed 32-bit integer hash (lowbias32).
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16U;
  x *= 0x7feb352dU;
  x ^= x >> 15U;
  x *= 0x846ca68bU;
  x ^= x >> 16U;
  return x;
}

// A random value in [0, 1) per lattice point, wrapping after `cells` in each direction.
float Lattice(int x, int y, int cells, int octave) {
  const auto wrap = [cells](int v) {
    return static_cast<std::uint32_t>(((v % cells) + cells) % cells);
  };
  const std::uint32_t h = Mix(wrap(x) + Mix(wrap(y) + Mix(static_cast<std::uint32_t>(octave))));
  return static_cast<float>(h >> 8U) / static_cast<float>(1U << 24U);
}

float Smooth(float t) { return t * t * (3.0F - 2.0F * t); }

float Noise(float x, float y, int cells, int octave) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float u = Smooth(x - fx), v = Smooth(y - fy);
  const auto at = [&](int dx, int dy) { return Lattice(ix + dx, iy + dy, cells, octave); };
  const float bottom = at(0, 0) + (at(1, 0) - at(0, 0)) * u;
  const float top = at(0, 1) + (at(1, 1) - at(0, 1)) * u;
  return bottom + (top - bottom) * v;
}
}  // namespace

float CloudNoise::At(float x, float y) {
  float sum = 0.0F;
  int octave = 0;
  for (const Octave& o : kOctaves) {
    const float scale = static_cast<float>(o.cellsPerPeriod) / static_cast<float>(kPeriod);
    sum += Noise(x * scale + o.offset, y * scale + o.offset, o.cellsPerPeriod, octave++) * o.weight;
  }
  return sum;
}

std::vector<std::uint8_t> CloudNoise::Build() {
  std::vector<std::uint8_t> values(static_cast<std::size_t>(kSize) * kSize);
  const float unitsPerTexel = static_cast<float>(kPeriod) / static_cast<float>(kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float value = At((static_cast<float>(x) + 0.5F) * unitsPerTexel,
                             (static_cast<float>(y) + 0.5F) * unitsPerTexel);
      values[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::lround(std::fmin(value, 1.0F) * 255.0F));
    }
  }
  return values;
}

}  // namespace engine
