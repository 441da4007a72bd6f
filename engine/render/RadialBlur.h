#pragma once

namespace engine {

// The radial-blur screen filter: one global strength for the whole view, 0 = off.
class RadialBlur {
 public:
  static void SetGlobalStrength(float strength) { strength_ = strength < 0.0F ? 0.0F : strength; }
  static float GlobalStrength() { return strength_; }

 private:
  static inline float strength_ = 0.0F;
};

}  // namespace engine
