#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The sky's soft clouds as a tiling picture: three octaves of value noise (smoothly
// interpolated random values on a lattice) summed, 0 to 255. It repeats every kPeriod units of
// the sky's cloud plane, and each octave's lattice fits that period a whole number of times, so
// the tile has no seams. Looked up once per pixel instead of twelve hashes.
class CloudNoise {
 public:
  static constexpr int kPeriod = 20;  // cloud-plane units the picture spans
  static constexpr int kSize = 512;   // texels across

  // One octave: the plane is scaled and shifted onto its lattice, and its value weighted.
  struct Octave {
    int cellsPerPeriod;
    float offset;
    float weight;
  };
  static constexpr Octave kOctaves[] = {{20, 0.0F, 0.55F}, {46, 5.1F, 0.3F}, {102, 1.7F, 0.15F}};

  // The cloud value at a point of the plane, 0 to 1; repeats every kPeriod.
  static float At(float x, float y);
  // kSize x kSize values, row by row from (0, 0), each at its texel's centre.
  static std::vector<std::uint8_t> Build();
};

}  // namespace engine
