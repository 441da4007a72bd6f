/*
 * Checks the side camera, the minimap and the action camera's slow moment on the race fixture. The
 * camera tests set deltaTime by hand and call Update or LateUpdate directly, so one call gives one
 * exactly predictable step. The action camera tests instead run frames, because its sequence plays
 * out over several seconds. The fixtures build on each other: the base loads the race, the next
 * adds an action volume that is entered by a direct call, and the last gives that volume a
 * collider so physics reports the entry.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Reports.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/FreeLookCameraRig.h"
#include "engine/ui/PanelAnimation.h"
#include "game/camera/ActionCam.h"
#include "game/camera/LookAtTarget.h"
#include "game/camera/MiniCameraScript.h"
#include "game/jetski/FloatingObject.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/ui/UIController.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec3;
using game::CameraAngles;
using test_support::GameHarness;

class RaceCamerasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.LoadRaceFixture();
    h.Frames(2);
  }
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  game::LookAtTarget& side() { return h.Get<game::LookAtTarget>("SideCam"); }
  engine::GameObject& boat() { return *gc().currentBoat; }

  GameHarness h;
};

TEST_F(RaceCamerasTest, SideCameraPivotTurnsAcrossNorthAlongTheShorterArc) {
  struct Turn {
    float from, to, expected;  // factor 0.4 of the shorter turn
  };
  // From 350 to 10 the shorter turn is +20, and 0.4 of it is 8, giving 358; blending the raw
  // numbers would give 214. From 200 to 30 it is -170, so the pivot goes back 68 to 132.
  for (const Turn c : {Turn{350.0F, 10.0F, 358.0F}, Turn{10.0F, 350.0F, 2.0F},
                       Turn{90.0F, 180.0F, 126.0F}, Turn{200.0F, 30.0F, 132.0F}}) {
    side().CamPivot->SetEulerAngles({0.0F, c.from, 0.0F});
    boat().transform().SetEulerAngles({0.0F, c.to, 0.0F});
    h.engine().time().deltaTime = 1.0F;
    side().Update();
    // Compared as an angle, so 358 and -2 count as the same heading.
    EXPECT_NEAR(engine::DeltaAngle(c.expected, side().CamPivot->eulerAngles().y), 0.0F, 0.01F)
        << c.from << " -> " << c.to;
  }
}

TEST_F(RaceCamerasTest, PivotKeepsItsHeadingInTheAirButFollowsThePosition) {
  side().CamPivot->SetEulerAngles({0.0F, 30.0F, 0.0F});
  auto& jetSki = *boat().GetComponent<game::JetSkiController>();
  // Set by hand with no frame run afterwards, so the flag still holds when Update reads the boat's
  // new pose.
  jetSki.inAir = true;
  boat().transform().SetPosition({4.0F, 3.0F, 9.0F});
  boat().transform().SetEulerAngles({0.0F, 120.0F, 0.0F});
  h.engine().time().deltaTime = 0.5F;
  side().Update();
  EXPECT_NEAR(side().CamPivot->eulerAngles().y, 30.0F, 1e-3F);
  EXPECT_FLOAT_EQ(side().CamPivot->position().z, 9.0F);
}

// The y of the goal is not compared: the test expects the camera to keep the local height it
// already had.
struct ZoomCase {
  float height;
  Vec3 goal;
};

class SideZoomTest : public RaceCamerasTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(SideZoomTest, RightViewpointGoalGrowsWithTheWholeMetresAboveTheWater) {
  const ZoomCase c = GetParam();
  auto& floating = *boat().GetComponent<game::FloatingObject>();
  // The cast drops the fraction, so 1.5 becomes 1 and still expects the near goal, while 2.5
  // becomes 2 and expects the doubled one. At 9 the goal is the same as at 2, so it does not keep
  // growing.
  floating.height = static_cast<int>(c.height);
  // With no time elapsed, this Update comes before the measured move without adding a timed step
  // of its own.
  h.engine().time().deltaTime = 0.0F;
  side().Update();
  // The rate is 0.8 per second, and 0.8 * 1.25 = 1.
  h.engine().time().deltaTime = 1.0F / 0.8F;  // factor 1: the camera lands on the goal
  const float y = side().mTransCam->localPosition().y;
  side().cameraAngle = CameraAngles::RightPosX;
  side().LateUpdate();
  const Vec3 at = side().mTransCam->localPosition();
  EXPECT_NEAR(at.x, c.goal.x, 1e-3F);
  EXPECT_NEAR(at.y, y, 1e-3F);
  EXPECT_NEAR(at.z, c.goal.z, 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, SideZoomTest,
    ::testing::Values(ZoomCase{0.0F, {5.0F, 0.0F, -18.0F}}, ZoomCase{1.5F, {5.0F, 0.0F, -18.0F}},
                      ZoomCase{2.5F, {10.0F, 0.0F, -36.0F}}, ZoomCase{9.0F, {10.0F, 0.0F, -36.0F}}),
    [](const auto& test) { return "Height" + ::test::NumberName(test.param.height); });

TEST_F(RaceCamerasTest, BackAndFrontViewpointsMoveOnlyTheWorldZ) {
  for (const auto& [angle, goal] :
       {std::pair{CameraAngles::BackPosX, -12.0F}, std::pair{CameraAngles::FrontPosX, 12.0F}}) {
    // Read again on each pass, because the front viewpoint starts from where the back one left the
    // camera. These goals are in world space, unlike the local ones of the right viewpoint.
    const Vec3 before = side().mTransCam->position();
    side().cameraAngle = angle;
    h.engine().time().deltaTime = 1.0F;
    side().LateUpdate();
    const Vec3 after = side().mTransCam->position();
    EXPECT_NEAR(after.x, before.x, 1e-4F);
    EXPECT_NEAR(after.y, before.y, 1e-4F);
    EXPECT_NEAR(after.z, goal, 1e-4F);
  }
}

TEST_F(RaceCamerasTest, MinimapFollowsAtItsOwnHeightAndTurnsWithTheHeading) {
  auto& minimap = h.Get<game::miniCameraScript>("MiniMapCamera");
  EXPECT_EQ(minimap.MiniMapTarget, &boat().transform());
  // Taken before the boat moves, as the minimap must keep this height and not take on the boat's.
  const float height = minimap.transform().position().y;
  boat().transform().SetPosition({25.0F, 0.0F, -40.0F});
  boat().transform().SetEulerAngles({0.0F, 75.0F, 0.0F});
  minimap.LateUpdate();
  const Vec3 at = minimap.transform().position();
  EXPECT_FLOAT_EQ(at.x, 25.0F);
  EXPECT_FLOAT_EQ(at.y, height);
  EXPECT_FLOAT_EQ(at.z, -40.0F);
  EXPECT_NEAR(minimap.transform().eulerAngles().y, 75.0F, 0.01F);
  EXPECT_NEAR(minimap.transform().eulerAngles().x, 90.0F, 0.01F) << "still looking down";
}

// A volume with the action camera, built next to the jet ski for the test.
class ActionCamTest : public RaceCamerasTest {
 protected:
  // The base SetUp has to come first: Volume() looks up cameras, sounds and the controller in the
  // loaded scene.
  void SetUp() override {
    RaceCamerasTest::SetUp();
    cam = &Volume();
  }
  // Wires up by hand the references the component works with. The volume has no collider here, so
  // physics does not report entries into it.
  game::ActionCam& Volume() {
    engine::GameObject& volume = h.scene().CreateObject("ActionVolume");
    auto& action = volume.AddComponent<game::ActionCam>();
    action.freeLookCam = &h.Get<engine::FreeLookCameraRig>("StuntRig/FreeLookCam");
    action.autoCam = &h.Get<engine::FollowCameraRig>("MainCamera");
    action.PlayMusic = &h.Get<engine::AudioSource>("Audio/Music");
    action.ActionFlash = &h.Get<engine::AudioSource>("Audio/Flash");
    action.uicontroller = gc().uic;
    action.gm = &gc();
    return action;
  }
  // Stands in for physics by calling the handler directly, with only the other object filled in.
  // The path names the hull, a child of the boat, because the tag that tells player from rival is
  // looked for there.
  void Enter(const std::string& colliderObject) {
    engine::TriggerReport report;
    report.otherObject = &h.Object(colliderObject);
    cam->OnTriggerEnter(report);
  }
  engine::AudioSource& engineSound() {
    return *boat().GetComponent<game::JetSkiController>()->engineSound;
  }

  game::ActionCam* cam = nullptr;
};

// Seconds() goes on counting while timeScale is 0, which is how the moment can end at all. The
// checks fall at 1.05, 2.05, 3.05, 3.55, 4.95, 5.05 and 6.05 s after the entry, slightly to one
// side of each expected change so that frame rounding does not decide the result.
TEST_F(ActionCamTest, PlayerEntryFreezesTheGameForFiveRealSeconds) {
  Enter("PlayerBoats/JetSki1/Hull");
  EXPECT_TRUE(cam->isActive);
  EXPECT_EQ(h.engine().time().timeScale, 0.0);
  EXPECT_FALSE(cam->autoCam->enabled());
  EXPECT_TRUE(cam->freeLookCam->enabled());
  EXPECT_FALSE(gc().uic->InGame->activeSelf());
  EXPECT_FALSE(engineSound().enabled());
  EXPECT_TRUE(cam->PlayMusic->isPlaying());
  EXPECT_TRUE(gc().uic->ActionBars[0]->isOpen());
  h.Seconds(1.05);
  EXPECT_TRUE(gc().uic->ActionFlash->isOpen()) << "first flash";
  h.Seconds(1.0);
  EXPECT_TRUE(gc().uic->ActionFlash->isOpen()) << "second flash";
  h.Seconds(1.0);
  EXPECT_TRUE(gc().uic->ActionFlash->isOpen()) << "third flash";
  h.Seconds(0.5);
  EXPECT_FALSE(gc().uic->ActionFlash->gameObject().activeSelf()) << "each flash fades by itself";
  h.Seconds(1.4);
  EXPECT_EQ(h.engine().time().timeScale, 0.0) << "still frozen at 4.95 s";
  h.Seconds(0.1);
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  EXPECT_TRUE(cam->autoCam->enabled());
  EXPECT_FALSE(cam->freeLookCam->enabled());
  EXPECT_TRUE(gc().uic->InGame->activeSelf());
  EXPECT_FALSE(gc().uic->ActionBars[0]->isOpen());
  EXPECT_TRUE(cam->isActive) << "the volume re-arms a second later";
  EXPECT_FALSE(gc().uic->ActionFlash->gameObject().activeSelf()) << "no white screen after it";
  h.Seconds(1.0);
  EXPECT_FALSE(cam->isActive);
  EXPECT_TRUE(engineSound().enabled());
  EXPECT_FALSE(cam->PlayMusic->isPlaying());
}

TEST_F(ActionCamTest, RivalsAndReentryStartNothing) {
  h.Object("PlayerBoats/JetSki1/Hull").SetTag("AI");  // a rival's hull
  Enter("PlayerBoats/JetSki1/Hull");
  EXPECT_FALSE(cam->isActive);
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  h.Object("PlayerBoats/JetSki1/Hull").SetTag("PlayerMesh");
  Enter("PlayerBoats/JetSki1/Hull");
  h.Seconds(2.0);
  // This second entry comes 2 s into the moment. Had it restarted the sequence, the game would
  // still be frozen at the check 5.05 s after the first entry.
  Enter("PlayerBoats/JetSki1/Hull");
  h.Seconds(3.05);
  EXPECT_EQ(h.engine().time().timeScale, 1.0) << "one sequence only, ending on time";
}

// Both the pause and the moment hold timeScale at 0, so that value alone cannot tell them apart.
// The free look camera, the InGame panel and the moment's own pause button show which state the
// game is in.
TEST_F(ActionCamTest, APauseInsideTheMomentHoldsItAndResumesIntoIt) {
  game::UIController& ui = *gc().uic;
  Enter("PlayerBoats/JetSki1/Hull");
  h.Seconds(1.5);
  ui.GamePause(true);
  EXPECT_TRUE(ui.PausePanel->activeSelf());
  EXPECT_FALSE(ui.MomentPauseButton->activeSelf()) << "no second pause over the panel";
  h.Seconds(10.0);
  EXPECT_EQ(h.engine().time().timeScale, 0.0) << "the moment's end waits for the resume";
  EXPECT_TRUE(cam->freeLookCam->enabled());
  EXPECT_FALSE(ui.InGame->activeSelf());

  ui.GamePause(false);
  EXPECT_EQ(h.engine().time().timeScale, 0.0) << "resumed into the moment, not the race";
  EXPECT_FALSE(ui.InGame->activeSelf());
  EXPECT_TRUE(ui.MomentPauseButton->activeSelf());
  // 1.5 s passed before the pause, so 3.5 s of the five remain. The ten paused seconds do not
  // count: 3.4 s is still inside the moment and 3.55 s is past it.
  h.Seconds(3.4);
  EXPECT_EQ(h.engine().time().timeScale, 0.0) << "3.5 s of the moment were left";
  EXPECT_TRUE(cam->freeLookCam->enabled());
  h.Seconds(0.15);
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  EXPECT_TRUE(ui.InGame->activeSelf());
  EXPECT_TRUE(cam->autoCam->enabled());
}

// The same volume with a real trigger, so physics reports the player's entries and exits.
class ActionVolumeTest : public ActionCamTest {
 protected:
  void SetUp() override {
    ActionCamTest::SetUp();
    auto& box = cam->gameObject().AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(12.0F, 10.0F, 6.0F);
    // Moved far down the course, so that the boat enters only when a test places it there.
    cam->transform().SetPosition(far);
  }
  // The six frames after the move give physics time to notice the overlap or its end.
  void Place(Vec3 at) {
    boat().transform().SetPosition(at);
    h.Seconds(0.1);
  }
  // Counts changes from running to frozen, so one five-second freeze counts once however many
  // frames it lasts. A freeze already under way at the first frame counts as well, which matters
  // because Place() has run frames before this is called.
  int FreezesIn(double seconds) {
    int freezes = 0;
    bool frozen = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      h.Frames(1);
      const bool now = h.engine().time().timeScale == 0.0;
      freezes += now && !frozen ? 1 : 0;
      frozen = now;
    }
    return freezes;
  }
  const Vec3 far{0.0F, 0.0F, 400.0F};
};

// One sequence, with its re-arming, takes about 6 s. Watching for 20 s therefore leaves ample time
// for a second freeze to show if staying inside could set it off, and the last 7 s cover one full
// sequence after the return.
TEST_F(ActionVolumeTest, APlayerWhoStaysInsideIsFrozenOnceAndAgainOnlyAfterLeaving) {
  Place(far);
  EXPECT_EQ(FreezesIn(20.0), 1) << "stopped inside the volume for 20 s";
  EXPECT_FALSE(cam->isActive);
  Place(far + Vec3(0.0F, 0.0F, 60.0F));
  EXPECT_EQ(FreezesIn(1.0), 0) << "leaving starts nothing";
  Place(far);
  EXPECT_EQ(FreezesIn(7.0), 1) << "coming back in fires it again";
}

}  // namespace
