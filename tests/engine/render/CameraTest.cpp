/*
 * Checks Camera's matrices by sending known world points through them and reading where they land
 * in the view, then checks when a camera counts as showing. No frames are run, so the matrices and
 * showing() must reflect the transforms, fields and switches as they stand at the moment of the
 * call.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/FreeLookCameraRig.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : engine_(EngineServices::ForTests(), ".") { scene_ = &engine_.CreateEmptyScene(); }

  // Clip-space position divided through, so x and y are -1..1 across the view.
  static Vec3 Project(const Camera& camera, Vec3 world, float aspect = 16.0F / 9.0F) {
    // The product applies right to left, world to view to clip. In perspective w grows with the
    // distance ahead, so test points must not lie in the camera's own plane, where the division
    // below would be by zero.
    const glm::vec4 clip =
        camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(world, 1.0F);
    return Vec3(clip) / clip.w;
  }

  Engine engine_;
  Scene* scene_ = nullptr;
};

TEST_F(CameraTest, LooksAlongItsForwardWithRightAndUpOnScreen) {
  Camera& camera = scene_->CreateObject("Camera").AddComponent<Camera>();
  camera.transform().SetPosition(Vec3(10.0F, 2.0F, -5.0F));
  camera.transform().SetEulerAngles(Vec3(0.0F, 90.0F, 0.0F));  // facing +X
  // Twenty metres straight ahead (30 - 10) at the camera's own height and z, so it must land in
  // the centre of the view.
  const Vec3 ahead = Project(camera, Vec3(30.0F, 2.0F, -5.0F));
  EXPECT_NEAR(ahead.x, 0.0F, 1e-5F);
  EXPECT_NEAR(ahead.y, 0.0F, 1e-5F);
  EXPECT_GT(ahead.z, -1.0F);
  EXPECT_LT(ahead.z, 1.0F);
  // Facing +X, the camera's right is world -Z.
  EXPECT_GT(Project(camera, Vec3(30.0F, 2.0F, -8.0F)).x, 0.0F);
  EXPECT_GT(Project(camera, Vec3(30.0F, 5.0F, -5.0F)).y, 0.0F);
}

TEST_F(CameraTest, ClipPlanesBoundDepth) {
  Camera& camera = scene_->CreateObject("Camera").AddComponent<Camera>();
  camera.nearClip = 1.0F;
  camera.farClip = 100.0F;
  // The camera sits unrotated at the origin facing +Z, so z is the distance ahead. Near maps to -1
  // and far to 1, the OpenGL depth range; a 0..1 projection would fail here.
  EXPECT_NEAR(Project(camera, Vec3(0.0F, 0.0F, 1.0F)).z, -1.0F, 1e-4F);
  EXPECT_NEAR(Project(camera, Vec3(0.0F, 0.0F, 100.0F)).z, 1.0F, 1e-4F);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera& camera = scene_->CreateObject("Camera").AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 50.0F;
  camera.transform().SetEulerAngles(Vec3(90.0F, 0.0F, 0.0F));  // looking straight down
  camera.transform().SetPosition(Vec3(0.0F, 100.0F, 0.0F));
  // Looking down with +Z at the top of the view: 50 m ahead is the top edge at any aspect.
  EXPECT_NEAR(Project(camera, Vec3(0.0F, 0.0F, 50.0F), 1.0F).y, 1.0F, 1e-4F);
  // At aspect 2 the half width is 50 * 2 = 100, so x = 100 lies on the right edge.
  EXPECT_NEAR(Project(camera, Vec3(100.0F, 0.0F, 0.0F), 2.0F).x, 1.0F, 1e-4F);
}

TEST_F(CameraTest, CameraUnderAFreeLookRigShowsOnlyWhileTheRigIsOn) {
  GameObject& rigObject = scene_->CreateObject("FreeLook");
  auto& rig = rigObject.AddComponent<FreeLookCameraRig>();
  Camera& camera = rigObject.CreateChild("Camera").AddComponent<Camera>();
  EXPECT_TRUE(camera.showing());
  rig.SetEnabled(false);
  EXPECT_FALSE(camera.showing());
  // The rig goes back on first, so that the camera's own switch is the only thing left to hide it.
  rig.SetEnabled(true);
  camera.SetEnabled(false);
  EXPECT_FALSE(camera.showing());
}

}  // namespace
}  // namespace engine
