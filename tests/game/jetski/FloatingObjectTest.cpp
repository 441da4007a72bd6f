/*
 * Checks the buoyancy of FloatingObject in a bare physics scene that advances in steps of 0.02 s.
 * MakeFloater builds a sphere with a body and the component; a test then adjusts fields, steps,
 * and reads back velocity, position or height. The expected numbers follow one formula: uplift = g
 * (k - v bounceDamp), where k = 1 - (y - waterLevel) / floatHeight. This force does not scale with
 * the mass, so a heavier body rests deeper.
 */
#include "game/jetski/FloatingObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/CaseNames.h"

namespace game {
namespace {

using engine::Vec3;
using physics_test::PhysicsTestScene;

struct Floater {
  engine::GameObject& object;
  engine::Rigidbody& body;
  FloatingObject& floating;
};

// The body is added before FloatingObject, which links to it at creation. Water at 0 and a float
// height of 2 are starting values that tests override before the first step. The result holds
// references into the scene, so it must not outlive s.
Floater MakeFloater(PhysicsTestScene& s, Vec3 position, float mass, bool gravity) {
  engine::GameObject& object = s.Object("Buoy", position);
  object.AddComponent<engine::SphereCollider>().radius = 0.3F;
  engine::Rigidbody& body = s.Body(object, mass, gravity);
  auto& floating = object.AddComponent<FloatingObject>();
  floating.waterLevel = 0.0F;
  floating.floatHeight = 2.0F;
  return {object, body, floating};
}

struct HeightCase {
  float aboveWater;
  int height;
};

class FloatingHeightTest : public ::testing::TestWithParam<HeightCase> {};

// Truncation, not rounding down: -0.5 gives 0 where a floor would give -1. The water sits at 10 so
// that a result taken from the world height alone would fail.
TEST_P(FloatingHeightTest, HeightIsTheWholeMetresAboveTheWaterTowardZero) {
  PhysicsTestScene s;
  Floater f = MakeFloater(s, Vec3(0.0F, 10.0F + GetParam().aboveWater, 0.0F), 1.0F, false);
  f.body.isKinematic = true;  // holds still
  f.floating.waterLevel = 10.0F;
  s.Steps(1);
  EXPECT_EQ(f.floating.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatingHeightTest,
                         ::testing::Values(HeightCase{0.9F, 0}, HeightCase{1.0F, 1},
                                           HeightCase{-0.5F, 0}, HeightCase{-1.5F, -1},
                                           HeightCase{3.7F, 3}),
                         [](const auto& test) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name, so a value such as -0.5 cannot be used as it is.
                           return "Above" + ::test::NumberName(test.param.aboveWater);
                         });

TEST(FloatingObjectTest, LinksItsOwnBodyAndTransformAtCreation) {
  PhysicsTestScene s;
  Floater f = MakeFloater(s, Vec3(0.0F), 1.0F, false);
  EXPECT_EQ(f.floating.rb, &f.body);
  EXPECT_EQ(f.floating._cacheTransform, &f.object.transform());
}

struct UpliftCase {
  const char* name;
  Vec3 position;
  Vec3 angles;
  Vec3 offset;
  float rise;  // m/s after one step: g times the force factor at the action point, times 0.02 s
};

class FloatingUpliftTest : public ::testing::TestWithParam<UpliftCase> {};

// Without gravity on the body, one step shows the uplift alone: a full gravity (9.81 m/s2) at the
// surface gives 0.1962 m/s in a step of 0.02 s.
TEST_P(FloatingUpliftTest, UpliftGrowsFromNothingAtFloatHeightToOneGravityAtTheSurface) {
  const UpliftCase& c = GetParam();
  PhysicsTestScene s;
  Floater f = MakeFloater(s, c.position, 1.0F, false);
  f.object.transform().SetEulerAngles(c.angles);
  f.floating.buoyancyCentreOffset = c.offset;
  s.Steps(1);
  EXPECT_NEAR(f.body.velocity().y, c.rise, 1e-6F);
  EXPECT_EQ(f.body.centerOfMass, FloatingObject::kCenterOfMass);
}

// At 1.99, k = 0.005 and 0.1962 x 0.005 = 0.000981 m/s; at -1, k = 1.5 gives 0.2943. At 3, k would
// be negative, and the expected 0 shows that it does not become a downward pull. An upright offset
// of 1 lifts the action point from 1 to 2, where k is 0; rolled sideways it leaves the height at
// 1, so k = 0.5 gives 0.0981.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingUpliftTest,
    ::testing::Values(
        UpliftCase{"ExactlyAtFloatHeight", {0, 2, 0}, {0, 0, 0}, {0, 0, 0}, 0.0F},
        UpliftCase{"JustBelowFloatHeight", {0, 1.99F, 0}, {0, 0, 0}, {0, 0, 0}, 0.000981F},
        UpliftCase{"AtTheSurface", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.1962F},
        UpliftCase{"BelowTheSurface", {0, -1, 0}, {0, 0, 0}, {0, 0, 0}, 0.2943F},
        UpliftCase{"AboveFloatHeight", {0, 3, 0}, {0, 0, 0}, {0, 0, 0}, 0.0F},
        UpliftCase{"OffsetRaisesTheActionPoint", {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, 0.0F},
        // Rolled 90 degrees the offset points sideways: the action point is at the origin.
        UpliftCase{"OffsetTurnsWithTheObject", {0, 1, 0}, {0, 0, 90}, {0, 1, 0}, 0.0981F}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FloatingObjectTest, ABodyRisingFastIsPushedDown) {
  PhysicsTestScene s;
  Floater f = MakeFloater(s, Vec3(0.0F), 1.0F, false);
  f.floating.bounceDamp = 1.0F;
  f.body.SetVelocity({0.0F, 10.0F, 0.0F});
  s.Steps(1);
  // Uplift g (k - v bounceDamp) with k = 1 and v = 10: nine gravities downward, 1.7658 m/s a step.
  EXPECT_NEAR(f.body.velocity().y, 8.2342F, 1e-4F);
}

// A zero float height cannot be divided by, so the uplift is left out; the exact comparison would
// also fail on NaN. The height is still updated: -1.5 truncates to -1.
TEST(FloatingObjectTest, WithoutAFloatHeightThereIsNoUplift) {
  PhysicsTestScene s;
  Floater f = MakeFloater(s, Vec3(0.0F, -1.5F, 0.0F), 1.0F, false);
  f.floating.floatHeight = 0.0F;
  s.Steps(3);
  EXPECT_EQ(f.body.velocity(), Vec3(0.0F));
  EXPECT_EQ(f.floating.height, -1);
}

TEST(FloatingObjectTest, AnUndampedBobNeitherGrowsNorDies) {
  PhysicsTestScene s;
  Floater f = MakeFloater(s, Vec3(0.0F, 0.5F, 0.0F), 1.0F, true);
  f.floating.floatHeight = 1.0F;  // balance at 0: a bob of half a metre either way
  float highest = 0.0F;
  for (int step = 0; step < 1500; ++step) {
    s.Steps(1);
    // The last 100 steps cover 2 s, about one period of the bob (2 pi / sqrt(9.81) = 2.006 s), so
    // a crest falls in the window.
    if (step >= 1400) highest = std::max(highest, f.object.transform().position().y);
  }
  EXPECT_NEAR(highest, 0.5F, 0.01F) << "after thirty seconds";
}

struct BalanceCase {
  float mass;
  float restingY;  // k = mass at rest: y = waterLevel + (1 - mass) floatHeight
};

class FloatingBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

// With mass 1.5 the uplift must reach 1.5 g, so k = 1.5 and y = -0.5. 1000 steps are 20 s, time
// for the damping to take out the bob.
TEST_P(FloatingBalanceTest, SettlesAtTheAnalyticBalanceDepth) {
  PhysicsTestScene s;
  Floater f = MakeFloater(s, Vec3(0.0F, 1.0F, 0.0F), GetParam().mass, true);
  f.floating.floatHeight = 1.0F;
  f.floating.bounceDamp = 0.5F;
  s.Steps(1000);
  EXPECT_NEAR(f.object.transform().position().y, GetParam().restingY, 1e-3F);
  EXPECT_NEAR(f.body.velocity().y, 0.0F, 1e-3F);
  EXPECT_NEAR(glm::length(f.body.angularVelocity()), 0.0F, 1e-4F) << "the uplift stays upright";
}

INSTANTIATE_TEST_SUITE_P(Masses, FloatingBalanceTest,
                         ::testing::Values(BalanceCase{1.0F, 0.0F}, BalanceCase{1.5F, -0.5F},
                                           BalanceCase{2.0F, -1.0F}),
                         [](const auto& test) {
                           return "Mass" + ::test::NumberName(test.param.mass);
                         });

}  // namespace
}  // namespace game
