/*
 * Tests a jet ski in a loaded race fixture, often by calling its handlers directly. StartOn picks
 * boat and level, loads the race and presses START; DriveAt places the hull and runs one Update,
 * Contact and EnterWater deliver hand-made reports, and h.Seconds lets the game run where timers,
 * routines or physics matter. Results are read from the controller, its effects and the shared
 * GameController. State carries over between calls, so speed and tilt must be set before the event
 * that reads them.
 */
#include "game/jetski/JetSkiController.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Reports.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/RadialBlur.h"
#include "game/camera/LookAtTarget.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/ui/UIController.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec3;
using game::CameraAngles;
using game::JetSkiController;
using test_support::GameHarness;

class JetSkiTest : public ::testing::Test {
 protected:
  // Loads the race and, unless told otherwise, presses START.
  void StartOn(int boat, int level = 1, bool start = true) {
    h.progress().SetSelectedBoat(boat);
    h.progress().SetLevelNo(level);
    h.LoadRaceFixture();
    h.Frames(1);
    if (start) gc().GameStart();
  }
  void SetUp() override { StartOn(1); }

  // The accessors look their objects up afresh on each call. StartOn can load another race in the
  // middle of a test, so a reference taken before it must not be used after it.
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  JetSkiController& ski() { return *gc().currentBoat->GetComponent<JetSkiController>(); }
  engine::Rigidbody& body() { return *ski().rb; }
  engine::GameObject& Tagged(const std::string& tag) {
    engine::GameObject& object = h.scene().CreateObject("Thing" + std::to_string(++things_));
    object.SetTag(tag);
    return object;
  }
  void Contact(const std::string& tag) { Contact(Tagged(tag)); }
  // Hands the report straight to the controller, without a collision in the physics engine, so a
  // disabled controller gets it too. The spark test relies on the fixed height of 2 in the contact
  // point.
  void Contact(engine::GameObject& other, JetSkiController* target = nullptr) {
    engine::ContactReport report;
    report.otherObject = &other;
    report.point = Vec3(1.0F, 2.0F, 3.0F);
    (target ? *target : ski()).OnCollisionEnter(report);
  }
  void EnterWater(JetSkiController* target = nullptr) {
    engine::TriggerReport report;
    report.otherObject = &h.Object("WaterVolume");
    (target ? *target : ski()).OnTriggerEnter(report);
  }
  // Places the jet ski and runs its drive once, without physics in between.
  void DriveAt(Vec3 position, float throttle = 0.0F, float steering = 0.0F) {
    gc().currentBoat->transform().SetPosition(position);
    h.engine().input().SetAxis("Vertical", throttle);
    h.engine().input().SetAxis("Horizontal", steering);
    // No frame runs here to set the time step, so it is filled in by hand.
    h.engine().time().deltaTime = 1.0F / 60.0F;
    ski().Update();
  }

  GameHarness h;
  int things_ = 0;
};

TEST_F(JetSkiTest, HeightTestUsesAbsoluteHalfMetre) {
  DriveAt({0.0F, 0.5F, 0.0F});
  EXPECT_TRUE(ski().inAir);
  EXPECT_FALSE(ski().particleEngine->emit);
  DriveAt({0.0F, 0.4999F, 0.0F});
  EXPECT_FALSE(ski().inAir);
  EXPECT_TRUE(ski().particleEngine->emit);
}

// The order matters: reverse runs right after full throttle, so an untouched drag shows as 0.5,
// distinct from the 1.0 that idling sets.
TEST_F(JetSkiTest, ThrottleSignsSetDragAndSpray) {
  DriveAt({0, 0, 0}, 1.0F);
  EXPECT_FLOAT_EQ(body().drag, 0.5F);
  const float busy = ski().particleEngine->maxEmission;
  EXPECT_GT(busy, 5.0F);
  DriveAt({0, 0, 0}, -1.0F);
  EXPECT_FLOAT_EQ(body().drag, 0.5F) << "reverse leaves the drag alone";
  EXPECT_FLOAT_EQ(ski().particleEngine->maxEmission, busy);
  DriveAt({0, 0, 0}, 0.0F);
  EXPECT_FLOAT_EQ(body().drag, 1.0F);
  EXPECT_LT(ski().particleEngine->maxEmission, busy);
}

TEST_F(JetSkiTest, ReverseBacksOffAlongTheHeadingWhateverTheHeading) {
  for (const float heading : {0.0F, 90.0F, 200.0F, -45.0F}) {
    SCOPED_TRACE(heading);
    StartOn(1);
    engine::Transform& boat = gc().currentBoat->transform();
    boat.SetEulerAngles({0.0F, heading, 0.0F});
    h.engine().input().SetAxis("Vertical", -1.0F);
    h.Seconds(1.0);
    const Vec3 v = body().velocity();
    // The vertical part is dropped so that bobbing does not count. The speed check must come
    // before the normalising, which gives NaN for a zero vector. A dot product above 0.95 means
    // within about 18 degrees of straight astern.
    const Vec3 flat(v.x, 0.0F, v.z);
    ASSERT_GT(glm::length(flat), 1.0F) << "reverse moves the jet ski";
    EXPECT_GT(glm::dot(glm::normalize(flat), -boat.forward()), 0.95F);
  }
}

// A plain TEST, because the fixture's SetUp would already have pressed START.
TEST(JetSkiBeforeStart, FloatsWithoutTakingInputUntilTheRaceStarts) {
  GameHarness h;
  h.progress().SetLevelNo(3);
  h.LoadRaceFixture();
  h.Frames(1);
  auto& gc = h.Get<game::GameController>("GameController");
  const Vec3 spawn = gc.currentBoat->transform().position();
  h.engine().input().SetAxis("Vertical", 1.0F);
  h.engine().input().SetAxis("Horizontal", 1.0F);
  h.Seconds(3.0);
  EXPECT_EQ(gc.CurrentJetSki()->moveVertical(), 0.0F);
  EXPECT_EQ(gc.CurrentJetSki()->moveHorizontal(), 0.0F);
  const Vec3 floated = gc.currentBoat->transform().position();
  EXPECT_LT(glm::length(Vec3(floated.x - spawn.x, 0.0F, floated.z - spawn.z)), 0.05F);
  EXPECT_EQ(gc.CurrentLevel()->currentCheckPoint, 0);

  // The axes are still held from before the start, so the throttle must act now without being set
  // again.
  gc.GameStart();
  h.Seconds(2.0);
  EXPECT_EQ(gc.CurrentJetSki()->moveVertical(), 1.0F);
  EXPECT_GT(glm::length(gc.currentBoat->transform().position() - spawn), 3.0F);
}

TEST_F(JetSkiTest, SpeedCuesReachTheirMarksAtTopSpeed) {
  // DriveAt runs no physics, so this speed is still exact when Update reads it.
  body().SetVelocity({0.0F, 0.0F, ski().topSpeed});
  DriveAt({0, 0, 0}, 0.6F);
  EXPECT_NEAR(engine::RadialBlur::GlobalStrength(), 0.2F, 1e-5);
  EXPECT_NEAR(ski().waterDrops->color.w, 1.0F, 1e-5);
  EXPECT_NEAR(ski().engineSound->volume, 0.3F, 1e-6);
  // The hull keeps its speed, so a ratio of speed to top speed would divide by zero here; the cues
  // must come out as 0.
  ski().topSpeed = 0.0F;
  DriveAt({0, 0, 0}, -1.0F);
  EXPECT_EQ(engine::RadialBlur::GlobalStrength(), 0.0F) << "no top speed, no cue";
  EXPECT_EQ(ski().waterDrops->color.w, 0.0F);
  EXPECT_EQ(ski().engineSound->volume, 0.0F) << "reverse throttle is silent";
}

TEST_F(JetSkiTest, OnARampTheAttitudeEasesTowardThirtyDegreesNoseUpEvenInTheAir) {
  ski().isRamp = true;
  // 120 updates of 1/60 s make 2 s of easing. DriveAt puts the hull back at 3 m each time, so it
  // stays airborne.
  for (int i = 0; i < 120; ++i) DriveAt({0.0F, 3.0F, 0.0F}, 0.0F, 1.0F);
  EXPECT_TRUE(ski().inAir);
  // Measured from +Z, so a yaw from the held steering would show up in it too. The angle has no
  // sign, which is why forward().y is checked as well.
  EXPECT_NEAR(engine::AngleBetween(ski()._cacheTransform->forward(), {0.0F, 0.0F, 1.0F}), 30.0F,
              0.5F);
  EXPECT_GT(ski()._cacheTransform->forward().y, 0.0F) << "nose up";
}

// Height plays no part: 5 m up and 50 m ahead still gives 0. A waypoint square to the right gives
// 3. Straight overhead the flat direction has no length, and the steer must be 0, not NaN.
TEST_F(JetSkiTest, AiSteersByTheBearingOfItsWaypoint) {
  engine::GameObject& waypoint = h.scene().CreateObject("Waypoint");
  ski().Waypoint = &waypoint.transform();
  gc().currentBoat->transform().SetPosition({0, 0, 0});
  waypoint.transform().SetPosition({0.0F, 5.0F, 50.0F});
  ski().ApplySteer();
  EXPECT_NEAR(ski().AI_Steer, 0.0F, 1e-6);
  waypoint.transform().SetPosition({40.0F, 0.0F, 0.0F});
  ski().ApplySteer();
  EXPECT_NEAR(ski().AI_Steer, 3.0F, 1e-5);
  waypoint.transform().SetPosition({0.0F, 9.0F, 0.0F});  // on the jet ski, once at its height
  ski().ApplySteer();
  EXPECT_EQ(ski().AI_Steer, 0.0F);
}

TEST_F(JetSkiTest, AWaypointOffsetWithoutAWaypointKeepsTheLastOne) {
  ski().waypointOffset = engine::Vec3(1.0F, 2.0F, 3.0F);
  ski().Waypoint = nullptr;  // no active first checkpoint
  ski().SelectWaypointOffset();
  EXPECT_EQ(ski().waypointOffset, engine::Vec3(1.0F, 2.0F, 3.0F));
}

TEST_F(JetSkiTest, SplashNeedsMoreThanTwoMetresPerSecondAndSwingsTheSideCamera) {
  auto& side = h.Get<game::LookAtTarget>("SideCam");
  body().SetVelocity({0.0F, -2.0F, 0.0F});
  EnterWater();
  EXPECT_EQ(ski().waterHitSplash->burstCount(), 0);
  body().SetVelocity({0.0F, -2.5F, 0.0F});
  EnterWater();
  EXPECT_EQ(ski().waterHitSplash->burstCount(), 1);
  EXPECT_EQ(side.cameraAngle, CameraAngles::LeftPosX);
  EnterWater();
  EXPECT_EQ(ski().waterHitSplash->burstCount(), 1) << "the splash sound is still playing";
  h.Seconds(2.05);
  EXPECT_EQ(side.cameraAngle, CameraAngles::RightPosX);
  side.cameraAngle = CameraAngles::FrontPosX;
  h.Seconds(1.0);
  body().SetVelocity({0.0F, -3.0F, 0.0F});
  EnterWater();
  EXPECT_EQ(side.cameraAngle, CameraAngles::FrontPosX);
}

class LandingTest : public JetSkiTest {
 protected:
  void SetUp() override { StartOn(3); }  // the realistic jet ski
  // No physics runs between the tilt and the water entry, so the handler sees the given pitch.
  void LandTilted(float degrees) {
    ski()._cacheTransform->SetLocalEulerAngles({degrees, 0.0F, 0.0F});
    EnterWater();
  }
};

// 55 itself still lands. Landing keeps pitch and roll locked but leaves the yaw free for steering.
TEST_F(LandingTest, FiftyFiveDegreesIsStillALanding) {
  LandTilted(55.0F);
  EXPECT_FALSE(gc().isFailed());
  EXPECT_TRUE(ski().enabled());
  EXPECT_TRUE(body().freezeRotationX);
  EXPECT_FALSE(body().freezeRotationY);
  EXPECT_TRUE(body().freezeRotationZ);
}

// Race, controller, side camera and mesh change at once. The message comes later, hence the wait
// of 2.1 s before the panel is read.
TEST_F(LandingTest, BeyondFiftyFiveDegreesIsACrash) {
  LandTilted(56.0F);
  EXPECT_TRUE(gc().isFailed());
  EXPECT_FALSE(ski().enabled());
  EXPECT_FALSE(gc().SideCam->enabled());
  EXPECT_NEAR(ski().MeshBody->transform().localEulerAngles().z, 180.0F, 1e-3);
  h.Seconds(2.1);
  EXPECT_EQ(h.Get<engine::Text>("UI/LevelFailedPanel/FailedText").text,
            "You crashed ! Try to perfect your timing for complete 360 flip !");
}

// The water is entered at 0.6 m, still in the air, so freeing the yaw has to wait for a later
// Update below 0.5 m: 0.55 keeps the lock, 0.1 releases it.
TEST_F(LandingTest, WaterTouchedAboveTheAirHeightStillFreesTheYawOnceDown) {
  DriveAt({0.0F, 0.6F, 0.0F});  // airborne: yaw and roll locked
  EXPECT_TRUE(body().freezeRotationY);
  LandTilted(20.0F);  // a tilted hull touches the water early
  DriveAt({0.0F, 0.55F, 0.0F});
  EXPECT_TRUE(body().freezeRotationY) << "still above the air height";
  DriveAt({0.0F, 0.1F, 0.0F});
  EXPECT_FALSE(body().freezeRotationY);
  EXPECT_TRUE(body().freezeRotationX);
}

TEST_F(LandingTest, NeverACrashWhileStillOnTheRamp) {
  ski().isRamp = true;
  LandTilted(120.0F);
  EXPECT_FALSE(gc().isFailed());
}

// Sparks and damage are decided separately: Track causes neither, Ramp sparks and sets isRamp,
// Untagged sparks and costs 1 health. The bar shows currentHealth / MaxHealth.
TEST_F(JetSkiTest, ContactTagsDecideSparksAndDamage) {
  const float full = ski().currentHealth;
  Contact("Track");
  EXPECT_EQ(ski().collisionSparkle->burstCount(), 0);
  EXPECT_EQ(ski().currentHealth, full);
  Contact("Ramp");
  EXPECT_EQ(ski().collisionSparkle->burstCount(), 1);
  EXPECT_EQ(ski().currentHealth, full);
  EXPECT_TRUE(ski().isRamp);
  Contact("Untagged");
  EXPECT_EQ(ski().collisionSparkle->burstCount(), 2);
  EXPECT_EQ(ski().currentHealth, full - 1.0F);
  EXPECT_NEAR(gc().uic->healthFiller->fillAmount, (full - 1.0F) / ski().MaxHealth, 1e-6);
  const Vec3 spark = ski().collisionSparkle->transform().position();
  EXPECT_FLOAT_EQ(spark.y, 2.0F) << "sparks fly at the contact point";
}

// The contact that uses up the health does not explode the hull. Spent health is noticed on the
// next contact whatever its tag, so even Track, which does no damage itself, sets off the
// explosion and fails the race.
TEST_F(JetSkiTest, SmokeBelowFiftyAndExplosionOnTheContactAfterHealthRunsOut) {
  ski().currentHealth = 50.0F;
  Contact("Untagged");
  EXPECT_EQ(ski().currentHealth, 49.0F);
  EXPECT_TRUE(ski().smokeParticle->emit);
  ski().currentHealth = 1.0F;
  Contact("Untagged");
  EXPECT_EQ(ski().currentHealth, 0.0F);
  EXPECT_EQ(gc().uic->healthFiller->fillAmount, 0.0F);
  EXPECT_FALSE(gc().isFailed());
  EXPECT_FALSE(ski().Explosion->activeSelf());
  Contact("Track");
  EXPECT_TRUE(ski().Explosion->activeSelf());
  EXPECT_TRUE(gc().isFailed());
  EXPECT_EQ(gc().PlayerCamera->target, nullptr);
}

// Unlike ordinary damage, a barrel takes the whole health and fails the race in a single contact.
TEST_F(JetSkiTest, BarrelExplodesAndFailsTheRace) {
  engine::GameObject& barrel = Tagged("Explosion");
  Contact(barrel);
  EXPECT_FALSE(barrel.activeSelf());
  EXPECT_EQ(ski().currentHealth, 0.0F);
  EXPECT_TRUE(ski().Explosion->activeSelf());
  EXPECT_FALSE(gc().PlayerCamera->enabled());
  EXPECT_TRUE(gc().isFailed());
  h.Seconds(2.1);
  EXPECT_EQ(h.Get<engine::Text>("UI/LevelFailedPanel/FailedText").text, "Avoid Explosive Barrels");
}

TEST_F(JetSkiTest, TouchingTheRampAgainSoonKeepsTheRampState) {
  engine::GameObject& ramp = Tagged("Ramp");
  Contact(ramp);
  engine::ContactReport report;
  report.otherObject = &ramp;
  ski().OnCollisionExit(report);
  h.Seconds(0.1);
  Contact(ramp);
  h.Seconds(0.2);
  EXPECT_TRUE(ski().isRamp);
  ski().OnCollisionExit(report);
  h.Seconds(0.25);
  EXPECT_FALSE(ski().isRamp);
}

TEST_F(JetSkiTest, FlipsDoNothingOnTheWater) {
  StartOn(2, 2);
  ski().XFlipStunt(1);
  h.Seconds(1.5);
  EXPECT_EQ(gc().CurrentLevel()->stuntCurrent, 0);
}

TEST_F(JetSkiTest, OneScriptedFlipPerJumpAndOneStuntPerJump) {
  StartOn(2, 2);            // the level demands two stunts
  // With the component disabled, frames do not run its Update, so inAir keeps the value from the
  // last DriveAt while the body falls. The flip routines still run.
  ski().SetEnabled(false);  // the height test runs only when the test drives it
  const auto stunts = [&] { return gc().CurrentLevel()->stuntCurrent; };
  engine::Transform& mesh = ski().MeshBody->transform();
  const engine::Quat start = mesh.rotation();
  DriveAt({0.0F, 3.0F, 0.0F});  // take off
  ski().XFlipStunt(1);
  h.Seconds(0.35);
  ski().XFlipStunt(1);  // pressed again mid-flip: ignored
  ski().ZFlipStunt(-1);
  EXPECT_FALSE(ski().CanStartFlip());
  h.Seconds(1.0);
  EXPECT_EQ(stunts(), 1);
  // Up and forward are both compared, since matching up vectors alone would miss a leftover yaw.
  EXPECT_LT(engine::AngleBetween(mesh.up(), engine::Up(start)), 0.01F) << "back upright";
  EXPECT_LT(engine::AngleBetween(mesh.forward(), engine::Forward(start)), 0.01F);

  ski().XFlipStunt(1);  // the same jump, after its flip
  EXPECT_FALSE(ski().IsRoutineRunning("RotateX"));
  ski().StuntSuccessful();  // a stunt-zone flip flown in the same jump
  EXPECT_EQ(stunts(), 1);

  // An Update on the water ends the jump and lifts its limit of one stunt, so the hull must be
  // driven low before it goes high again.
  DriveAt({0.0F, 0.0F, 0.0F});  // land
  DriveAt({0.0F, 3.0F, 0.0F});  // the next jump
  EXPECT_TRUE(ski().CanStartFlip());
  ski().XFlipStunt(1);
  h.Seconds(1.3);
  EXPECT_EQ(stunts(), 2);
}

TEST_F(JetSkiTest, AHullOffItsRestPoseRollsBackOnTheWaterWithinTwoSeconds) {
  struct Case {
    Vec3 angles;
  };
  for (const Case& c :
       {Case{{0.0F, 0.0F, 120.0F}}, Case{{95.0F, 0.0F, 0.0F}}, Case{{0.0F, 70.0F, 175.0F}}}) {
    SCOPED_TRACE(c.angles.x + c.angles.z);
    StartOn(2, 2);
    engine::Transform& mesh = ski().MeshBody->transform();
    mesh.SetLocalEulerAngles(c.angles);
    const float tipped = engine::AngleBetween(mesh.up(), Vec3(0.0F, 1.0F, 0.0F));
    // Six frames are 0.1 s. A hull rolled by 120 degrees must then lean between 90 and 120:
    // moving, but not snapped upright.
    h.Frames(6);
    const float rolling = engine::AngleBetween(mesh.up(), Vec3(0.0F, 1.0F, 0.0F));
    EXPECT_LT(rolling, tipped) << "it rolls back";
    EXPECT_GT(rolling, tipped - 30.0F) << "over a visible time, not in one snap";
    h.Seconds(2.0);
    EXPECT_LT(engine::AngleBetween(mesh.up(), Vec3(0.0F, 1.0F, 0.0F)), 12.0F);
    EXPECT_LT(engine::AngleBetween(mesh.forward(), ski().transform().forward()), 12.0F)
        << "and faces the heading again";
  }
}

TEST_F(JetSkiTest, ABodyKnockedOverOnTheWaterRollsBackUprightWithinTwoSeconds) {
  for (const int boat : {1, 3}) {  // arcade and realistic handling
    SCOPED_TRACE(boat);
    StartOn(boat);
    // This local is the boat's transform and hides the fixture's body(), which returns the
    // Rigidbody. The whole object is tipped here, not just the mesh.
    engine::Transform& body = gc().currentBoat->transform();
    body.SetEulerAngles({0.0F, 30.0F, 80.0F});
    h.Frames(3);
    EXPECT_GT(engine::AngleBetween(body.up(), Vec3(0.0F, 1.0F, 0.0F)), 60.0F) << "not in a snap";
    h.Seconds(2.0);
    EXPECT_LT(engine::AngleBetween(body.up(), Vec3(0.0F, 1.0F, 0.0F)), 12.0F);
  }
}

TEST_F(JetSkiTest, StopEngineIdlesTheJetSki) {
  DriveAt({0, 0, 0}, 1.0F);
  ski().JetSkiStopEngine();
  EXPECT_EQ(ski().moveVertical(), 0.0F);
  EXPECT_EQ(ski().engineSound->volume, 0.0F);
  EXPECT_EQ(ski().particleEngine->minEmission, 5.0F);
  EXPECT_EQ(ski().particleEngine->maxEmission, 5.0F);
  EXPECT_EQ(body().drag, 1.0F);
}

class RivalTest : public JetSkiTest {
 protected:
  void SetUp() override {
    StartOn(3, 3);
    h.Frames(1);
  }
  JetSkiController& rival() { return h.Get<JetSkiController>("Levels/Level3/Rivals/Rival1"); }
};

TEST_F(RivalTest, DrivesAtEightTenthsAlongItsOwnHeadingAndLeavesThePlayersCuesAlone) {
  // An arbitrary marker value. The player's Update writes this shared strength, so the rival is
  // run by hand with no frame in between.
  engine::RadialBlur::SetGlobalStrength(0.123F);
  // The two headings are 90 degrees apart, so a thrust taken from forceDirection would give a dot
  // product of 0 instead of 1.
  gc().forceDirection->SetEulerAngles({0.0F, 90.0F, 0.0F});
  rival().gameObject().transform().SetEulerAngles({0.0F, 0.0F, 0.0F});
  rival().FixedUpdate();
  h.engine().time().deltaTime = 1.0F / 60.0F;
  rival().Update();
  EXPECT_FLOAT_EQ(rival().moveVertical(), 0.8F);
  EXPECT_FLOAT_EQ(rival().rb->drag, 0.5F);
  EXPECT_FLOAT_EQ(engine::RadialBlur::GlobalStrength(), 0.123F);
  EXPECT_NEAR(glm::dot(rival().ThrustDirection(), Vec3(0.0F, 0.0F, 1.0F)), 1.0F, 1e-5)
      << "not the player's heading";
}

TEST_F(RivalTest, NeverTouchesThePlayersHealthBarOrRace) {
  const float bar = gc().uic->healthFiller->fillAmount;
  Contact(Tagged("Untagged"), &rival());
  EXPECT_EQ(gc().uic->healthFiller->fillAmount, bar);
  Contact(Tagged("Explosion"), &rival());
  EXPECT_TRUE(rival().Explosion->activeSelf());
  EXPECT_FALSE(rival().enabled()) << "an exploded rival stops";
  // For the player, a contact with no health left fails the race; the same contact on a wrecked
  // rival must not.
  Contact(Tagged("Untagged"), &rival());
  EXPECT_FALSE(gc().isFailed());
  EXPECT_TRUE(gc().PlayerCamera->enabled());
  EXPECT_NE(gc().PlayerCamera->target, nullptr);
}

}  // namespace
