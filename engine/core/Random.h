#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

// The one source of randomness, seeded so that headless runs repeat exactly.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  // Uniform in [min, max], both ends included.
  float Range(float min, float max) {
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, max + 1.0F));
    return distribution(generator_);
  }
  // Uniform integer in [min, maxExclusive).
  int RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> distribution(min, maxExclusive - 1);
    return distribution(generator_);
  }

 private:
  std::mt19937 generator_;
};

}  // namespace engine
