/*
 * Checks the placement, size and strength of the shade that ShadowBlobFor lays on the water for a
 * caster. Each test passes a caster matrix, half sizes, a water height and a direction toward the
 * sun, then reads the returned matrix by its columns. An empty optional means that no shade is
 * drawn.
 */
#include "engine/render/ShadowBlob.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

const Vec3 kHighSun = glm::normalize(Vec3(0.0F, 1.0F, 0.0F));
// Its X and Y parts are equal, so each metre above the water moves the shade one metre toward -X.
const Vec3 kSlantedSun = glm::normalize(Vec3(1.0F, 1.0F, 0.0F));  // 45 degrees from +X

// The turn applies before the move, so yaw spins the caster in place and leaves its position
// alone.
glm::mat4 At(Vec3 position, float yawDegrees = 0.0F) {
  return glm::rotate(glm::translate(glm::mat4(1.0F), position), glm::radians(yawDegrees),
                     Vec3(0.0F, 1.0F, 0.0F));
}

// Column 3 of a glm matrix holds the translation.
Vec3 Centre(const ShadowBlob& blob) { return Vec3(blob.model[3]); }

TEST(ShadowBlobTest, LiesOnTheWaterUnderAFloatingCasterTurnedWithIt) {
  const auto blob =
      ShadowBlobFor(At(Vec3(4.0F, 0.2F, -3.0F), 90.0F), Vec2(1.0F, 2.0F), 0.1F, kSlantedSun);
  ASSERT_TRUE(blob.has_value());
  EXPECT_NEAR(Centre(*blob).y, 0.1F, 1e-5F);
  EXPECT_NEAR(Centre(*blob).x, 4.0F - 0.1F, 1e-3F);  // 0.1 m up: a little away from the sun
  EXPECT_NEAR(Centre(*blob).z, -3.0F, 1e-3F);
  // Heading +X after the turn: the long axis of the patch runs along X.
  const Vec3 along = Vec3(blob->model * glm::vec4(0.0F, 0.0F, 1.0F, 0.0F));
  // The sign depends on the direction of the turn, so only the length counts: the 2.0 given for Z,
  // with a little room for growth at 0.1 m.
  EXPECT_NEAR(std::abs(along.x), 2.0F, 0.05F);
  EXPECT_NEAR(along.z, 0.0F, 1e-3F);
}

TEST(ShadowBlobTest, RisingCastersThrowAFainterWiderShadeAwayFromTheSun) {
  // These starting values let the first height pass; after that each step is held against the one
  // before. The 1e-6 slack allows equal neighbours.
  float strength = 1.0F;
  float width = 0.0F;
  float drift = 1.0F;
  for (float height : {0.0F, 1.0F, 3.0F, 6.0F, 8.5F}) {
    SCOPED_TRACE(height);
    const auto blob = ShadowBlobFor(At(Vec3(0.0F, height, 0.0F)), Vec2(1.0F), 0.0F, kSlantedSun);
    ASSERT_TRUE(blob.has_value());
    EXPECT_LT(blob->strength, strength + 1e-6F);
    EXPECT_GT(glm::length(Vec3(blob->model[0])), width - 1e-6F);
    EXPECT_LT(Centre(*blob).x, drift + 1e-6F) << "the sun is toward +X";
    EXPECT_NEAR(Centre(*blob).x, -height, 1e-3F);
    strength = blob->strength;
    width = glm::length(Vec3(blob->model[0]));
    drift = Centre(*blob).x;
  }
}

// Together with the 8.5 m case above, this puts the upper cut-off between 8.5 and 9.5 m over the
// water.
TEST(ShadowBlobTest, NoneWhenTooHighSunkOrShapeless) {
  EXPECT_FALSE(ShadowBlobFor(At(Vec3(0.0F, 9.5F, 0.0F)), Vec2(1.0F), 0.0F, kHighSun));
  EXPECT_FALSE(ShadowBlobFor(At(Vec3(0.0F, -1.5F, 0.0F)), Vec2(1.0F), 0.0F, kHighSun));
  EXPECT_FALSE(ShadowBlobFor(At(Vec3(0.0F)), Vec2(0.0F), 0.0F, kHighSun));
  // A sun on the horizon still lays the shade close by rather than at infinity.
  const auto low =
      ShadowBlobFor(At(Vec3(0.0F, 2.0F, 0.0F)), Vec2(1.0F), 0.0F, Vec3(1.0F, 0.0F, 0.0F));
  ASSERT_TRUE(low.has_value());
  EXPECT_LT(glm::length(Centre(*low)), 10.0F);
}

}  // namespace
}  // namespace engine
