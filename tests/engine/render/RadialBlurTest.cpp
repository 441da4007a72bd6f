#include "engine/render/RadialBlur.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The streak at a pixel's centre, as the composite shader measures it.
float StreakAt(int x, int y, float strength, int width, int height) {
  const float u = (static_cast<float>(x) + 0.5F) / static_cast<float>(width);
  const float v = (static_cast<float>(y) + 0.5F) / static_cast<float>(height);
  return std::hypot(0.5F - u, 0.5F - v) * strength * kStreakScale * static_cast<float>(height);
}

bool Inside(const PixelRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

struct Case {
  float strength;
  int width;
  int height;
};

TEST(SharpCentreTest, EveryPixelLeftOutIsWhollyBlurred) {
  // Full speed, a slow run and a blur just strong enough to leave some of the picture out, on
  // the usual picture, an odd one and a tall one.
  for (const Case c : {Case{0.2F, 1024, 576}, Case{0.05F, 1024, 576}, Case{0.2F, 333, 197},
                       Case{0.5F, 160, 90}, Case{0.04F, 576, 1024}}) {
    const std::optional<PixelRect> centre = SharpCentre(c.strength, c.width, c.height);
    ASSERT_TRUE(centre.has_value()) << c.strength << " " << c.width << "x" << c.height;
    EXPECT_LT(centre->width * centre->height, c.width * c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if (Inside(*centre, x, y)) continue;
        ASSERT_GE(StreakAt(x, y, c.strength, c.width, c.height), kBlurredFromStreak)
            << x << "," << y << " of " << c.width << "x" << c.height << " at " << c.strength;
      }
    }
  }
}

TEST(SharpCentreTest, FullSpeedLeavesOnlyASmallCentre) {
  const std::optional<PixelRect> centre = SharpCentre(0.2F, 1024, 576);
  ASSERT_TRUE(centre.has_value());
  EXPECT_LT(centre->width * centre->height, 1024 * 576 / 20);
  EXPECT_NEAR(centre->x + centre->width * 0.5F, 512.0F, 1.0F);
  EXPECT_NEAR(centre->y + centre->height * 0.5F, 288.0F, 1.0F);
}

TEST(SharpCentreTest, NoneWhereTheCentreWouldBeTheWholePicture) {
  EXPECT_FALSE(SharpCentre(0.0F, 1024, 576).has_value());
  EXPECT_FALSE(SharpCentre(0.01F, 1024, 576).has_value());  // a streak under 3 px at the rim
  EXPECT_FALSE(SharpCentre(std::nanf(""), 1024, 576).has_value());
  EXPECT_FALSE(SharpCentre(0.2F, 0, 576).has_value());
}

}  // namespace
}  // namespace engine
