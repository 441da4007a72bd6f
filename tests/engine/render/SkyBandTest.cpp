#include "engine/render/SkyBand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

// A 60-degree camera 2 m above the water, pitched up (degrees, negative down) and rolled.
glm::mat4 Camera(float pitch, float roll = 0.0F, float fieldOfView = 60.0F) {
  const glm::mat4 turn =
      glm::rotate(glm::rotate(glm::mat4(1.0F), glm::radians(pitch), glm::vec3(1.0F, 0.0F, 0.0F)),
                  glm::radians(roll), glm::vec3(0.0F, 0.0F, -1.0F));
  const glm::vec3 forward = glm::vec3(turn * glm::vec4(0.0F, 0.0F, -1.0F, 0.0F));
  const glm::vec3 up = glm::vec3(turn * glm::vec4(0.0F, 1.0F, 0.0F, 0.0F));
  const glm::vec3 eye(0.0F, 2.0F, 0.0F);
  const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
  return glm::perspective(glm::radians(fieldOfView), aspect, 0.3F, 2500.0F) *
         glm::lookAt(eye, eye + forward, up);
}

// The row of the picture where a level ray meets it, for a camera pitched by this much.
float HorizonRow(float pitch, float fieldOfView = 60.0F) {
  const float ndc = -std::tan(glm::radians(pitch)) / std::tan(glm::radians(fieldOfView * 0.5F));
  return (ndc + 1.0F) * 0.5F * static_cast<float>(kHeight);
}

TEST(SkyBandTest, StartsJustBelowTheHorizonAndRunsToTheTop) {
  struct Case {
    float pitch;
    float fieldOfView;
  };
  for (const Case c :
       {Case{0.0F, 60.0F}, Case{-20.0F, 60.0F}, Case{12.0F, 60.0F}, Case{-10.0F, 40.0F}}) {
    const std::optional<PixelRect> band =
        SkyBand(Camera(c.pitch, 0.0F, c.fieldOfView), kWidth, kHeight);
    ASSERT_TRUE(band.has_value()) << c.pitch;
    const float horizon = HorizonRow(c.pitch, c.fieldOfView);
    EXPECT_EQ(band->x, 0) << c.pitch;
    EXPECT_EQ(band->width, kWidth) << c.pitch;
    EXPECT_EQ(band->y + band->height, kHeight) << c.pitch;
    // A margin of some rows under the horizon, never a large part of the water.
    EXPECT_LT(static_cast<float>(band->y), horizon - 4.0F) << c.pitch;
    EXPECT_GT(static_cast<float>(band->y), horizon - 40.0F) << c.pitch;
  }
}

TEST(SkyBandTest, CoversAllOfAPictureOfSkyAndNoneOfOneOfWater) {
  EXPECT_EQ(SkyBand(Camera(70.0F), kWidth, kHeight), (PixelRect{0, 0, kWidth, kHeight}));
  EXPECT_FALSE(SkyBand(Camera(-89.0F), kWidth, kHeight).has_value());
  EXPECT_FALSE(SkyBand(Camera(-40.0F), kWidth, kHeight).has_value());
}

TEST(SkyBandTest, ATiltedHorizonKeepsTheWholeWidthAndReachesLowerOnOneSide) {
  const std::optional<PixelRect> level = SkyBand(Camera(0.0F), kWidth, kHeight);
  const std::optional<PixelRect> rolled = SkyBand(Camera(0.0F, 20.0F), kWidth, kHeight);
  ASSERT_TRUE(level.has_value());
  ASSERT_TRUE(rolled.has_value());
  EXPECT_EQ(rolled->width, kWidth);
  EXPECT_EQ(rolled->y + rolled->height, kHeight);
  // Half the width times tan(20 degrees) lower at one end, about 186 rows.
  EXPECT_NEAR(static_cast<float>(level->y - rolled->y), 186.0F, 12.0F);
}

TEST(SkyBandTest, AnEmptyPictureHasNoBand) {
  EXPECT_FALSE(SkyBand(Camera(0.0F), 0, kHeight).has_value());
  EXPECT_FALSE(SkyBand(glm::mat4(0.0F), kWidth, kHeight).has_value());
}

}  // namespace
}  // namespace engine
