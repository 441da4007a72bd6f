/*
 * Runs CameraShake and ShakeOnEnable in a live engine: activating the blast object starts a shake
 * on the camera, and the tests read it as the camera's distance from a rest position or as
 * strengthNow(). The fixture lets the FollowCameraRig settle first and then keeps the target
 * still, so later movement comes from the shake. Time advances only through Frames(), in fixed
 * steps of a sixtieth of a second.
 */
#include "engine/render/CameraShake.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/FollowCameraRig.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A chase camera with a shake listed after its rig, a still target, and a barrel to go off.
class CameraShakeTest : public ::testing::Test {
 protected:
  CameraShakeTest() : engine_(EngineServices::ForTests(), ".") {
    Scene& scene = engine_.CreateEmptyScene();
    target_ = &scene.CreateObject("JetSki").transform();
    camera_ = &scene.CreateObject("MainCamera");
    camera_->AddComponent<FollowCameraRig>().SetTarget(target_);
    shake_ = &camera_->AddComponent<CameraShake>();
    blast_ = &scene.CreateObject("Explosion");
    // Switched off before the trigger is added and wired, so its first activation already finds
    // the shake, strength, duration and reach set.
    blast_->SetActive(false);
    trigger_ = &blast_->AddComponent<ShakeOnEnable>();
    trigger_->shake = shake_;
    trigger_->strength = 0.5F;
    trigger_->seconds = 0.5F;
    trigger_->reach = 40.0F;
    Frames(120);  // the rig settles behind the target
    rest_ = camera_->transform().position();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }
  float Offset() const { return glm::length(camera_->transform().position() - rest_); }

  Engine engine_;
  Transform* target_ = nullptr;
  GameObject* camera_ = nullptr;
  CameraShake* shake_ = nullptr;
  GameObject* blast_ = nullptr;
  ShakeOnEnable* trigger_ = nullptr;
  Vec3 rest_{0.0F};
};

TEST_F(CameraShakeTest, AnExplosionJoltsTheCameraBrieflyAndItSettlesBack) {
  blast_->transform().SetPosition(target_->position());
  blast_->SetActive(true);
  float largest = 0.0F;
  // Thirty frames are 0.5 s, the whole length of the shake. The peak is kept because the offset on
  // one given frame may happen to be small.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, Offset());
  }
  EXPECT_GT(largest, 0.05F);
  EXPECT_LT(largest, 0.5F);
  Frames(30);  // past its half second
  EXPECT_NEAR(Offset(), 0.0F, 0.02F) << "the rig's smoothing must not keep the jolt";
  EXPECT_EQ(shake_->strengthNow(), 0.0F);
}

TEST_F(CameraShakeTest, StrengthFallsOffWithDistanceToNothingAtTheReach) {
  struct Case {
    float distance;
    bool shakes;
  };
  float previous = 1.0F;
  for (const Case c :
       {Case{5.0F, true}, Case{20.0F, true}, Case{39.0F, true}, Case{41.0F, false}}) {
    SCOPED_TRACE(c.distance);
    // The trigger fires on activation, so the blast has to go off before it can fire again. The 60
    // frames are 1 s, twice the shake's length, so the camera is at rest when the next distance is
    // measured from it.
    blast_->SetActive(false);
    Frames(60);
    blast_->transform().SetPosition(camera_->transform().position() + Vec3(c.distance, 0.0F, 0.0F));
    blast_->SetActive(true);
    const float strength = shake_->strengthNow();
    EXPECT_EQ(strength > 0.0F, c.shakes);
    // The distances rise from case to case, so each strength is bounded by the one before; at 41,
    // past the reach of 40, it must be zero.
    EXPECT_LE(strength, previous);
    previous = strength;
  }
}

TEST_F(CameraShakeTest, SwitchingTheShakeOffMidwayLeavesTheCameraWhereTheRigPutIt) {
  blast_->SetActive(true);
  Frames(3);
  ASSERT_GT(Offset(), 0.0F);
  shake_->SetEnabled(false);
  // No frame runs after the switch-off, so disabling must itself take the jolt out of the
  // transform.
  EXPECT_NEAR(Offset(), 0.0F, 0.02F);
  const Quat rig = camera_->transform().rotation();
  Frames(1);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared:
  // 1 means the same orientation.
  EXPECT_NEAR(std::abs(glm::dot(camera_->transform().rotation(), rig)), 1.0F, 1e-4F);
}

}  // namespace
}  // namespace engine
