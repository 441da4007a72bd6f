/*
 * Builds a tiling cloud picture from hashed random lattices, the same on each run. The lattices
 * are made once, on first use, and shared by later calls. Build samples At at each texel's centre,
 * and At adds up the weighted noise of the octaves. Tiling rests on Wrap, which folds lattice
 * indices back into range, and on each octave having a whole number of cells per period.
 */
#include "engine/render/CloudNoise.h"

#include <cmath>
#include <cstddef>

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

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float Smooth(float t) { return t * t * (3.0F - 2.0F * t); }

// Random values in [0, 1) on one octave's lattice, which wraps after `cells` each way.
struct Lattice {
  int cells;
  std::vector<float> values;

  Lattice(int cellCount, int octave) : cells(cellCount) {
    values.reserve(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells));
    for (int y = 0; y < cells; ++y) {
      for (int x = 0; x < cells; ++x) {
        // Hashing in stages keeps (x, y) and (y, x) apart and gives each octave its own values.
        const std::uint32_t h =
            Mix(static_cast<std::uint32_t>(x) +
                Mix(static_cast<std::uint32_t>(y) + Mix(static_cast<std::uint32_t>(octave))));
        // A float holds 24 bits exactly, so the largest value stays below 1 instead of rounding up
        // to it.
        values.push_back(static_cast<float>(h >> 8U) / static_cast<float>(1U << 24U));
      }
    }
  }
  // The remainder of a negative index is negative in C++, hence the second step: with 20 cells, -1
  // becomes 19.
  std::size_t Wrap(int v) const { return static_cast<std::size_t>(((v % cells) + cells) % cells); }
  // Smoothly interpolated between the four lattice points around (x, y).
  float Noise(float x, float y) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const std::size_t x0 = Wrap(ix), x1 = Wrap(ix + 1);
    const std::size_t row0 = Wrap(iy) * static_cast<std::size_t>(cells);
    const std::size_t row1 = Wrap(iy + 1) * static_cast<std::size_t>(cells);
    const float u = Smooth(x - fx), v = Smooth(y - fy);
    const float bottom = values[row0 + x0] + (values[row0 + x1] - values[row0 + x0]) * u;
    const float top = values[row1 + x0] + (values[row1 + x1] - values[row1 + x0]) * u;
    return bottom + (top - bottom) * v;
  }
};

const std::vector<Lattice>& Lattices() {
  static const std::vector<Lattice> lattices = [] {
    std::vector<Lattice> built;
    int octave = 0;
    // Built in the order of kOctaves, since At pairs lattice and octave by index.
    for (const CloudNoise::Octave& o : CloudNoise::kOctaves)
      built.emplace_back(o.cellsPerPeriod, octave++);
    return built;
  }();
  return lattices;
}
}  // namespace

float CloudNoise::At(float x, float y) {
  float sum = 0.0F;
  const std::vector<Lattice>& lattices = Lattices();
  for (std::size_t i = 0; i < lattices.size(); ++i) {
    const Octave& o = kOctaves[i];
    // For 46 cells over 20 units the scale is 2.3, so moving 20 units crosses 46 cells, exactly
    // one wrap.
    const float scale = static_cast<float>(o.cellsPerPeriod) / static_cast<float>(kPeriod);
    sum += lattices[i].Noise(x * scale + o.offset, y * scale + o.offset) * o.weight;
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
      // The weights add up to 1, but rounding could carry the sum just above it, so it is capped
      // before narrowing to a byte.
      values[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::lround(std::fmin(value, 1.0F) * 255.0F));
    }
  }
  return values;
}

}  // namespace engine
