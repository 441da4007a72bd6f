#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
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
  FollowCameraRig& Follow() {
    auto& rig = scene_->CreateObject("MainCamera").AddComponent<FollowCameraRig>();
    rig.distance = 10.0F;
    rig.height = 4.0F;
    rig.lookAhead = 0.0F;
    rig.SetTarget(target_);
    return rig;
  }

  Engine engine_;
  Scene* scene_ = nullptr;
  Transform* target_ = nullptr;
};

TEST_F(CameraRigTest, FollowRigTakesItsPlaceBehindANewTargetAtOnce) {
  FollowCameraRig& rig = Follow();
  target_->SetPosition(Vec3(100.0F, 0.0F, 50.0F));
  target_->SetEulerAngles(Vec3(0.0F, 90.0F, 0.0F));  // heading +X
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
  target_->SetPosition(Vec3(0.0F, 0.0F, 20.0F));
  target_->SetEulerAngles(Vec3(-30.0F, 0.0F, 40.0F));  // nose up off a ramp, rolled
  Frames(1);
  const float z = rig.transform().position().z;
  EXPECT_GT(z, -10.0F);  // moving up behind it
  EXPECT_LT(z, 10.0F);   // but not there yet
  Frames(240);
  EXPECT_NEAR(rig.transform().position().z, 10.0F, 1e-2F);
  EXPECT_NEAR(rig.transform().position().x, 0.0F, 1e-3F);
  EXPECT_NEAR(rig.transform().position().y, 4.0F, 1e-3F);
}

TEST_F(CameraRigTest, FollowRigSwitchedOffOrWithoutTargetLeavesTheView) {
  FollowCameraRig& rig = Follow();
  Frames(1);
  const Vec3 before = rig.transform().position();
  target_->SetPosition(Vec3(50.0F, 0.0F, 0.0F));
  rig.SetEnabled(false);
  Frames(30);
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
  engine_.SetTimeScale(0.0);
  Frames(60);  // one real second: a quarter turn
  const Vec3 offset = rig.transform().position() - target_->position();
  EXPECT_NEAR(offset.y, 3.0F, 1e-4F);
  EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), 10.0F, 1e-3F);
  EXPECT_NEAR(std::fabs(offset.x), 10.0F, 1e-2F);
  EXPECT_LT(AngleBetween(rig.transform().forward(), -offset), 0.01F);
}

}  // namespace
}  // namespace engine
