#pragma once

#include <optional>

#include "engine/render/PixelRect.h"

namespace engine {

// The radial-blur screen filter: one global strength for the whole view, 0 = off.
class RadialBlur {
 public:
  static void SetGlobalStrength(float strength) { strength_ = strength < 0.0F ? 0.0F : strength; }
  static float GlobalStrength() { return strength_; }

 private:
  static inline float strength_ = 0.0F;
};

// The blur's streak at a point of the picture is its distance from the centre (in units of the
// picture's width and height) times the strength, kStreakScale and the picture's height in
// pixels. The final picture is sharp where the streak is under a pixel and wholly blurred from
// kBlurredFromStreak pixels on; the composite shader ramps between the two with these numbers.
constexpr float kStreakScale = 0.3F;
constexpr float kBlurredFromStreak = 3.0F;

// The part of a width x height picture that must be composed from the sharp scene and the
// blur: a rectangle around the centre, with a pixel to spare, outside which the blurred picture
// shows alone. None when that is the whole picture.
std::optional<PixelRect> SharpCentre(float strength, int width, int height);

}  // namespace engine
