/*
 * Runs small scenery and player components on one bare object in an empty scene and checks the
 * motion they produce. Each test adds its components to the shared object, sets their public
 * fields or the input axes, steps the engine in frames of 1/60 s and then reads the transform or
 * the material back. Rotations are compared as quaternions, so the way Euler angles wrap does not
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/jetski/AxisRotator.h"
#include "game/jetski/OffsetTexture.h"
#include "game/jetski/Player.h"

namespace game {
namespace {

using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;

class SceneryMotionTest : public ::testing::Test {
 protected:
  SceneryMotionTest()
      : engine_(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR),
        object_(engine_.CreateEmptyScene().CreateObject("Prop")) {}

  void Seconds(double seconds) {
    // Rounded rather than cut off: a quotient that lands just under a whole number would otherwise
    // lose a frame and leave each angle short.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine_.RunFrame(kFrame);
  }

  // The angle of the turn between the object's rotation and the given one, in degrees.
  float TurnFrom(Vec3 angles) const {
    const engine::Quat q = object_.transform().rotation();
    // The absolute dot product gives q and -q, which are the same rotation, the same angle. The
    // cap at 1 matters because a dot product rounded slightly above 1 would make acos return NaN.
    return glm::degrees(
        2.0F * std::acos(std::min(1.0F, std::abs(glm::dot(q, engine::EulerToQuat(angles))))));
  }

  engine::Engine engine_;
  // Must stay below engine_: members are built in declaration order, and the initializer of this
  // one calls into the engine.
  engine::GameObject& object_;
};

TEST_F(SceneryMotionTest, AxisRotatorTurnsByItsRateTimesSmooth) {
  auto& rotator = object_.AddComponent<AxisRotator>();
  EXPECT_EQ(rotator.smooth, 1.0F);
  rotator.Axis = Vec3(0.0F, 90.0F, 0.0F);
  Seconds(1.0);
  EXPECT_LT(TurnFrom({0.0F, 90.0F, 0.0F}), 0.05F) << "a quarter turn in a second";
  rotator.smooth = 2.0F;
  Seconds(1.0);
  // The 90 degrees of the first second plus 2 x 90 in this one make 270.
  EXPECT_LT(TurnFrom({0.0F, 270.0F, 0.0F}), 0.05F) << "then half a turn in a second";
}

TEST_F(SceneryMotionTest, AxisRotatorTurnsAboutItsOwnAxesAndStopsWithTime) {
  object_.transform().SetEulerAngles({0.0F, 0.0F, 90.0F});  // rolled: own Y is world -X
  object_.AddComponent<AxisRotator>().Axis = Vec3(0.0F, 45.0F, 0.0F);
  Seconds(2.0);
  // The turn multiplies from the right, so its 2 s x 45 = 90 degrees go about the object's own,
  // already rolled Y axis. The reverse order would turn about the world's Y.
  const engine::Quat expected =
      engine::EulerToQuat({0.0F, 0.0F, 90.0F}) * engine::EulerToQuat({0.0F, 90.0F, 0.0F});
  EXPECT_GT(std::abs(glm::dot(object_.transform().rotation(), expected)), 0.99999F);
  const engine::Quat before = object_.transform().rotation();
  engine_.SetTimeScale(0.0);
  Seconds(1.0);
  // Compared exactly, without a tolerance: at time scale 0 not even a rounding drift is accepted.
  EXPECT_EQ(object_.transform().rotation(), before);
}

TEST_F(SceneryMotionTest, OffsetTextureScrollsBackwardWithScaledTime) {
  auto& renderer = object_.AddComponent<engine::MeshRenderer>();
  auto& scroller = object_.AddComponent<OffsetTexture>();
  EXPECT_EQ(scroller.offsetX, 0.0F);
  EXPECT_EQ(scroller.offsetY, 0.0F);
  scroller.offsetX = 0.5F;
  Seconds(1.0);
  EXPECT_NEAR(renderer.material.mainTextureOffset.x, -0.5F, 1e-4F);
  EXPECT_EQ(renderer.material.mainTextureOffset.y, 0.0F);
  Seconds(9.0);
  EXPECT_NEAR(renderer.material.mainTextureOffset.x, -5.0F, 1e-3F)
      << "the raw offset, not its fraction";
  engine_.SetTimeScale(0.0);
  Seconds(2.0);
  EXPECT_NEAR(renderer.material.mainTextureOffset.x, -5.0F, 1e-3F) << "held while time stands";
}

TEST_F(SceneryMotionTest, OffsetTextureScrollsOnlyTheRendererItFoundAtCreation) {
  object_.AddComponent<OffsetTexture>().offsetX = 1.0F;
  Seconds(0.5);
  // Added half a second after the scroller, which by then has run without a renderer. Were it to
  // look again, the next half second would shift this offset away from 0.
  const auto& late = object_.AddComponent<engine::MeshRenderer>();
  Seconds(0.5);
  EXPECT_EQ(late.material.mainTextureOffset.x, 0.0F);
}

TEST_F(SceneryMotionTest, PlayerWithFullInputsDrivesACircle) {
  auto& player = object_.AddComponent<Player>();
  EXPECT_EQ(player.movementSpeed, 10.0F);
  EXPECT_EQ(player.turningSpeed, 60.0F);
  engine_.input().SetEngineAxis("Horizontal", 1.0F);
  engine_.input().SetEngineAxis("Vertical", 1.0F);
  // 10 m/s while turning 60 degrees a second: a circle of radius 10 / (pi / 3) in 6 seconds.
  const float radius = 10.0F / (std::numbers::pi_v<float> / 3.0F);
  Seconds(3.0);
  // After 3 s the turn is 180 degrees, so the player is a full diameter from the start: 2 x 9.55 =
  // 19.1 m.
  EXPECT_NEAR(glm::length(object_.transform().position()), 2.0F * radius, 0.01F);
  EXPECT_NEAR(object_.transform().position().x, 2.0F * radius, 0.01F) << "a right-hand circle";
  EXPECT_LT(TurnFrom({0.0F, 180.0F, 0.0F}), 0.05F);
  Seconds(3.0);
  EXPECT_NEAR(glm::length(object_.transform().position()), 0.0F, 0.01F);
}

TEST_F(SceneryMotionTest, PlayerReadsTheEngineAxesNotTheVirtualOnes) {
  object_.AddComponent<Player>();
  engine_.input().SetAxis("Horizontal", 1.0F);
  engine_.input().SetAxis("Vertical", 1.0F);
  Seconds(1.0);
  EXPECT_EQ(object_.transform().position(), Vec3(0.0F));
  engine_.input().SetEngineAxis("Vertical", -0.5F);
  Seconds(1.0);
  // Half an axis backward at 10 m/s for one second gives -5 m.
  EXPECT_NEAR(object_.transform().position().z, -5.0F, 1e-3F);
}

}  // namespace
}  // namespace game
