/*
 * Fills small scenes by hand and checks how one Collect call sorts their components into the
 * queue's public fields. Each test builds its objects through scene_, calls Collect, then compares
 * addresses, so a result has to be the very component that the scene holds. Collect must run again
 * after a scene change before the fields are read.
 */
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FreeLookCameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {
namespace {

class RenderQueueTest : public ::testing::Test {
 protected:
  RenderQueueTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }

  // An empty target leaves the camera competing for the screen; a name sends it to the texture
  // cameras instead.
  Camera& AddCamera(const std::string& name, float depth, const std::string& target = {}) {
    Camera& camera = scene_->CreateObject(name).AddComponent<Camera>();
    camera.depth = depth;
    camera.targetTexture = target;
    return camera;
  }

  Engine engine_;
  Scene* scene_ = nullptr;
  RenderQueue queue_;
};

TEST_F(RenderQueueTest, TheScreenShowsTheDeepestShowingCamera) {
  const Camera& follow = AddCamera("Follow", 0.0F);
  GameObject& rigObject = scene_->CreateObject("FreeLook");
  auto& rig = rigObject.AddComponent<FreeLookCameraRig>();
  Camera& cinematic = rigObject.CreateChild("Camera").AddComponent<Camera>();
  // Above the 0 of the follow camera, so this one wins while both can show.
  cinematic.depth = 1.0F;

  queue_.Collect(*scene_);
  EXPECT_EQ(queue_.screenCamera, &cinematic);
  // Only the rig on the parent is switched off, yet its child camera must drop out and the screen
  // fall back to depth 0. The second Collect also has to replace the earlier result.
  rig.SetEnabled(false);
  queue_.Collect(*scene_);
  EXPECT_EQ(queue_.screenCamera, &follow);
}

// Side is created before Mini, so the expected order, -1 then 2, can only come from the depths and
// not from creation.
TEST_F(RenderQueueTest, TextureCamerasAreKeptApartInDepthOrder) {
  const Camera& screen = AddCamera("Main", 5.0F);
  const Camera& side = AddCamera("Side", 2.0F, "SideView");
  const Camera& mini = AddCamera("Mini", -1.0F, "MiniMap");
  queue_.Collect(*scene_);
  EXPECT_EQ(queue_.screenCamera, &screen);
  ASSERT_EQ(queue_.textureCameras.size(), 2u);
  EXPECT_EQ(queue_.textureCameras[0], &mini);
  EXPECT_EQ(queue_.textureCameras[1], &side);
}

TEST_F(RenderQueueTest, InactiveAndSwitchedOffPartsAreLeftOutExceptEmitters) {
  auto& ocean = scene_->CreateObject("Ocean").AddComponent<MeshRenderer>();
  // This mesh name alone moves the renderer from meshes to waters; it must not appear in both
  // lists.
  ocean.mesh = "water";
  auto& barrel = scene_->CreateObject("Barrel").AddComponent<MeshRenderer>();
  barrel.mesh = "barrel";
  auto& hidden = scene_->CreateObject("Hidden").AddComponent<MeshRenderer>();
  hidden.gameObject().SetActive(false);
  auto& off = scene_->CreateObject("Off").AddComponent<MeshRenderer>();
  off.SetEnabled(false);
  auto& spray = scene_->CreateObject("Spray").AddComponent<ParticleEmitter>();
  spray.SetEnabled(false);  // its live particles still fly out their lifetime
  const Light& sun = scene_->CreateObject("Sun").AddComponent<Light>();
  // A second enabled light, which must not replace the one created before it.
  scene_->CreateObject("Moon").AddComponent<Light>();

  queue_.Collect(*scene_);
  EXPECT_EQ(queue_.meshes, std::vector<const MeshRenderer*>{&barrel});
  EXPECT_EQ(queue_.waters, std::vector<const MeshRenderer*>{&ocean});
  EXPECT_EQ(queue_.emitters, std::vector<const ParticleEmitter*>{&spray});
  EXPECT_EQ(queue_.light, &sun);
  // With no camera in the scene the pointer is null, so users of the queue have to expect that.
  EXPECT_EQ(queue_.screenCamera, nullptr);
}

}  // namespace
}  // namespace engine
