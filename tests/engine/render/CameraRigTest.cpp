/*
 * Runs the two camera rigs inside a real Engine without a window, frame by frame, and checks where
 * the camera ends up. The follow rig is tested for its place behind the target, its easing, its
 * lag in turns and its way round solids; the free-look rig for its orbit while game time stands
 * still. The tests move the target, run some frames through the fixture and compare positions, so
 * the results depend on the fixed frame time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/FreeLookCameraRig.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
    target_ = &scene_->CreateObject("JetSki").transform();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }
  // Builds the rig in the current scene_ and aims it at target_, so both must be set before. For a
  // target at the origin facing +Z the camera belongs at (0, 4, -10).
  FollowCameraRig& Follow() {
    auto& rig = scene_->CreateObject("MainCamera").AddComponent<FollowCameraRig>();
    rig.distance = 10.0F;
    rig.height = 4.0F;
    rig.lookAhead = 0.0F;
    rig.SetTarget(target_);
    return rig;
  }

  Engine engine_;
  // The engine makes the scene and the scene its objects; these pointers merely refer to them and
  // are replaced together when a test switches scenes.
  Scene* scene_ = nullptr;
  Transform* target_ = nullptr;
};

TEST_F(CameraRigTest, FollowRigTakesItsPlaceBehindANewTargetAtOnce) {
  FollowCameraRig& rig = Follow();
  target_->SetPosition(Vec3(100.0F, 0.0F, 50.0F));
  target_->SetEulerAngles(Vec3(0.0F, 90.0F, 0.0F));  // heading +X
  // One frame must be enough, as a new target is not eased towards. Heading +X, 10 m behind x =
  // 100 is x = 90.
  Frames(1);
  const Vec3 at = rig.transform().position();
  EXPECT_NEAR(at.x, 90.0F, 1e-3F);
  EXPECT_NEAR(at.y, 4.0F, 1e-3F);
  EXPECT_NEAR(at.z, 50.0F, 1e-3F);
  EXPECT_LT(AngleBetween(rig.transform().forward(), target_->position() - at), 0.01F);
}

TEST_F(CameraRigTest, FollowRigEasesAfterAMovingTargetAndIgnoresItsPitchAndRoll) {
  FollowCameraRig& rig = Follow();
  Frames(1);
  // The camera's goal moves from z = -10 to z = 10, so after one frame it must be strictly between
  // the two.
  target_->SetPosition(Vec3(0.0F, 0.0F, 20.0F));
  target_->SetEulerAngles(Vec3(-30.0F, 0.0F, 40.0F));  // nose up off a ramp, rolled
  Frames(1);
  const float z = rig.transform().position().z;
  EXPECT_GT(z, -10.0F);  // moving up behind it
  EXPECT_LT(z, 10.0F);   // but not there yet
  // Four seconds let the easing settle. Had pitch or roll counted, x and y would not return to 0
  // and 4.
  Frames(240);
  EXPECT_NEAR(rig.transform().position().z, 10.0F, 1e-2F);
  EXPECT_NEAR(rig.transform().position().x, 0.0F, 1e-3F);
  EXPECT_NEAR(rig.transform().position().y, 4.0F, 1e-3F);
}

TEST_F(CameraRigTest, FollowRigTrailsATurnByAtMostItsLagAndKeepsTheHeadingUpsideDown) {
  FollowCameraRig& rig = Follow();
  Frames(1);
  // The compass direction the camera looks in: 0 along +Z and 90 along +X, the same scale as the
  // target's yaw.
  const auto bearing = [&] {
    const Vec3 view = target_->position() - rig.transform().position();
    return glm::degrees(std::atan2(view.x, view.z));
  };
  target_->SetEulerAngles(Vec3(0.0F, 90.0F, 0.0F));  // a sudden quarter turn
  Frames(1);
  // The lag is capped from the first frame: of the 90 degree turn, no more than maxLag may remain.
  EXPECT_NEAR(bearing(), 90.0F - rig.maxLag, 0.5F);
  Frames(120);
  EXPECT_NEAR(bearing(), 90.0F, 0.5F);
  // Pitched past the vertical, the nose points backwards over the ground. A heading read straight
  // from it would flip by 180 degrees and swing the camera round.
  target_->SetEulerAngles(Vec3(150.0F, 90.0F, 0.0F));  // over the top in a flip
  Frames(60);
  EXPECT_NEAR(bearing(), 90.0F, 0.5F) << "still behind, not swung round to the nose";
  // Straight down, the nose has no direction over the ground at all, so the earlier heading has to
  // be kept.
  target_->SetEulerAngles(Vec3(90.0F, 90.0F, 0.0F));  // nose straight down
  Frames(60);
  EXPECT_NEAR(bearing(), 90.0F, 0.5F);
}

TEST_F(CameraRigTest, FollowRigStaysInFrontOfSolidsBetweenItAndTheTarget) {
  struct Case {
    const char* what;
    Vec3 at;
    bool box;
  };
  for (const Case c : {Case{"a rock behind", Vec3(0.0F, 2.0F, -7.0F), false},
                       Case{"a wall behind", Vec3(0.0F, 0.0F, -5.0F), true}}) {
    // Each case gets its own scene, so the solid of the one before can't interfere. Follow reads
    // the members, which is why they are set first.
    Scene& scene = engine_.CreateEmptyScene();
    target_ = &scene.CreateObject("JetSki").transform();
    scene_ = &scene;
    GameObject& solid = scene.CreateObject("Solid");
    solid.transform().SetPosition(c.at);
    if (c.box) {
      solid.AddComponent<BoxCollider>().size = Vec3(20.0F, 20.0F, 1.0F);
    } else {
      solid.AddComponent<SphereCollider>().radius = 2.5F;
    }
    FollowCameraRig& rig = Follow();
    Frames(30);
    const Vec3 camera = rig.transform().position();
    const Vec3 from = target_->position() + Vec3(0.0F, 1.0F, 0.0F);
    // A fraction of 1 means that the ray from 1 m above the target reaches the camera without
    // hitting a solid.
    EXPECT_EQ(engine_.physics().StaticHitFraction(from, camera), 1.0F) << c.what;
    EXPECT_GT(camera.z, c.at.z) << c.what << ": on the target's side";
    // With the obstacle gone the rig must return to its full distance of 10 m, not stay close.
    solid.SetActive(false);
    Frames(240);
    EXPECT_NEAR(rig.transform().position().z, -10.0F, 0.05F) << c.what << ": back out when clear";
  }
}

TEST_F(CameraRigTest, FollowRigSwitchedOffOrWithoutTargetLeavesTheView) {
  FollowCameraRig& rig = Follow();
  Frames(1);
  const Vec3 before = rig.transform().position();
  target_->SetPosition(Vec3(50.0F, 0.0F, 0.0F));
  rig.SetEnabled(false);
  Frames(30);
  // Compared exactly, since a rig that is off or has no target should not write the position at
  // all, even though the target has moved 50 m.
  EXPECT_EQ(rig.transform().position(), before);
  rig.SetEnabled(true);
  rig.SetTarget(nullptr);
  Frames(30);
  EXPECT_EQ(rig.transform().position(), before);
}

TEST_F(CameraRigTest, FreeLookRigCirclesItsTargetOnRealTimeWhileTheGameIsFrozen) {
  target_->SetPosition(Vec3(5.0F, 0.0F, 5.0F));
  auto& rig = scene_->CreateObject("FreeLook").AddComponent<FreeLookCameraRig>();
  rig.target = target_;
  rig.orbitSpeed = 90.0F;
  rig.transform().SetPosition(Vec3(5.0F, 3.0F, -5.0F));  // 10 m behind, 3 m up
  // Game time stops, but each frame still passes 1/60 s of real time, and 60 of them at 90 degrees
  // a second make the quarter turn.
  engine_.SetTimeScale(0.0);
  Frames(60);  // one real second: a quarter turn
  const Vec3 offset = rig.transform().position() - target_->position();
  EXPECT_NEAR(offset.y, 3.0F, 1e-4F);
  EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), 10.0F, 1e-3F);
  // The offset started along -Z, so a quarter turn puts it on the x axis. The absolute value
  // accepts either direction of circling.
  EXPECT_NEAR(std::fabs(offset.x), 10.0F, 1e-2F);
  EXPECT_LT(AngleBetween(rig.transform().forward(), -offset), 0.01F);
}

}  // namespace
}  // namespace engine
