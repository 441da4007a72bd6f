/*
 * Steps small scenes by a known number of 0.02 s steps and compares the body's motion with values
 * worked out by hand. Pushes are queued on the Rigidbody and show in its velocity only after the
 * next step, so the tests push, step and then read. SteadyForce renews a push in FixedUpdate where
 * a test needs a lasting one. The cases cover gravity, drag, force modes, rotation locks, the spin
 * limit, the centre of mass, moves made by game code, kinematic bodies, waking and repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/CaseNames.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Space;
using engine::Vec3;

// Must equal the scene's default gravity, which GravityIsSettableAndSwitchable compares exactly.
constexpr float kG = 9.81F;

// Adds the same force every physics step, as game code does from FixedUpdate.
class SteadyForce : public engine::Component {
  ENGINE_COMPONENT(SteadyForce)
 public:
  Vec3 force{0.0F};
  Vec3 torque{0.0F};
  Space space = Space::World;
  // A push lasts for one step, so a steady one has to be added again in each. The object must also
  // carry a Rigidbody, as the pointer is used without a check.
  void FixedUpdate() override {
    auto* body = gameObject().GetComponent<Rigidbody>();
    body->AddForce(force, ForceMode::Force, space);
    body->AddTorque(torque, ForceMode::Force, space);
  }
};

TEST(RigidbodyTest, FreeFallForOneSecondDropsHalfGTSquared) {
  PhysicsTestScene s;
  engine::GameObject& ball = s.Object("Ball", Vec3(0.0F, 100.0F, 0.0F));
  ball.AddComponent<engine::SphereCollider>();
  Rigidbody& body = s.Body(ball, 1.0F, true);
  s.Steps(1);
  EXPECT_NEAR(body.velocity().y, -kG * 0.02F, 1e-5F) << "one call is one step of 0.02 s";
  s.Steps(49);
  // The tolerance of 1 percent is tighter than plain Euler stepping allows: updating the velocity
  // and then moving by it for 50 steps would drop 9.81 * 0.02 * 0.02 * 1275 = 5.00, which is 2
  // percent over the expected 4.905.
  const float drop = 100.0F - ball.transform().position().y;
  EXPECT_NEAR(drop, 0.5F * kG, 0.01F * 0.5F * kG);
  EXPECT_NEAR(body.velocity().y, -kG, 1e-3F);
}

TEST(RigidbodyTest, GravityIsSettableAndSwitchable) {
  PhysicsTestScene s;
  EXPECT_EQ(s.physics().gravity(), Vec3(0.0F, -kG, 0.0F));
  s.physics().SetGravity({0.0F, -2.0F, 1.0F});
  EXPECT_EQ(s.physics().gravity(), Vec3(0.0F, -2.0F, 1.0F));
  Rigidbody& falling = s.Body(s.Object("Falling"), 1.0F, true);
  Rigidbody& floating = s.Body(s.Object("Floating", Vec3(5.0F, 0.0F, 0.0F)), 1.0F, false);
  // Fifty steps make one second, so the velocity reached equals the gravity vector in numbers: -2
  // in y and 1 in z.
  s.Steps(50);
  EXPECT_NEAR(falling.velocity().y, -2.0F, 1e-4F);
  EXPECT_NEAR(falling.velocity().z, 1.0F, 1e-4F);
  EXPECT_EQ(floating.velocity(), Vec3(0.0F));
}

struct TerminalCase {
  float force;
  float mass;
  float drag;
};

class TerminalSpeedTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalSpeedTest, SteadyForceWithDragSettlesAtForceOverMassTimesDrag) {
  const TerminalCase c = GetParam();
  PhysicsTestScene s;
  engine::GameObject& boat = s.Object("Boat");
  Rigidbody& body = s.Body(boat, c.mass);
  body.drag = c.drag;
  boat.AddComponent<SteadyForce>().force = Vec3(0.0F, 0.0F, c.force);
  // Speed settles where drag * v equals force / mass: 10 / (2 * 0.5) = 10 in the first case, 500
  // and 1.5 in the others. The approach has a time constant of 1 / drag, at most 2 s here, so 60 s
  // leaves nothing measurable of the start.
  s.Steps(3000);
  EXPECT_NEAR(body.velocity().z, c.force / (c.mass * c.drag), 1e-3F * c.force / (c.mass * c.drag));
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalSpeedTest,
                         ::testing::Values(TerminalCase{10.0F, 2.0F, 0.5F},
                                           TerminalCase{500.0F, 1.0F, 1.0F},
                                           TerminalCase{3.0F, 0.5F, 4.0F}),
                         [](const auto& test) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so a value such as 0.5 can't go in as it is.
                           return "Force" + ::test::NumberName(test.param.force) + "Mass" +
                                  ::test::NumberName(test.param.mass) + "Drag" +
                                  ::test::NumberName(test.param.drag);
                         });

// Indexed by the numeric value of ForceMode, so the order here must match the enum.
constexpr const char* kModeNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};

// Force and Impulse divide by the mass; Force and Acceleration are spread over the step's time.
// The push of 4 therefore gives 0.04, 0.08, 2 and 4 for Force, Acceleration, Impulse and
// VelocityChange.
struct ModeCase {
  ForceMode mode;
  float expectedChange;  // of a push of 4 on mass 2 over one step of 0.02 s
};

class ForceModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModeTest, OnePushChangesTheVelocityByItsModesAmountOnce) {
  PhysicsTestScene s;
  Rigidbody& body = s.Body(s.Object("Crate"), 2.0F);
  body.AddForce({4.0F, 0.0F, 0.0F}, GetParam().mode);
  EXPECT_EQ(body.velocity(), Vec3(0.0F)) << "nothing moves before the step";
  s.Steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().expectedChange, 1e-5F);
  s.Steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().expectedChange, 1e-5F) << "cleared after its step";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 4.0F / 2.0F * 0.02F},
                                           ModeCase{ForceMode::Acceleration, 4.0F * 0.02F},
                                           ModeCase{ForceMode::Impulse, 4.0F / 2.0F},
                                           ModeCase{ForceMode::VelocityChange, 4.0F}),
                         [](const auto& test) {
                           return kModeNames[static_cast<int>(test.param.mode)];
                         });

TEST(RigidbodyTest, PushesOfSeveralFramesAccumulateAndLocalAxesFollowTheBody) {
  PhysicsTestScene s;
  engine::GameObject& crate = s.Object("Crate");
  crate.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});  // local +Z is world +X
  Rigidbody& body = s.Body(crate, 2.0F);
  body.AddForce({1.0F, 0.0F, 0.0F}, ForceMode::Impulse);
  body.AddRelativeForce({0.0F, 0.0F, 3.0F}, ForceMode::Impulse);
  // Both impulses point along world +X and wait for the same step: (1 + 3) / 2 = 2. Had the second
  // kept world axes, the velocity would be 0.5 in x and 1.5 in z.
  s.Steps(1);
  EXPECT_NEAR(body.velocity().x, 2.0F, 1e-5F);
  EXPECT_NEAR(body.velocity().z, 0.0F, 1e-5F);
}

struct LockCase {
  const char* name;
  Vec3 torque;  // world axes, on a body turned to heading 90
  bool turns;
};

class LocalLockTest : public ::testing::TestWithParam<LockCase> {};

// Locked about its own Y and Z: at heading 90 its own Z is world X and its own X world -Z.
TEST_P(LocalLockTest, LocksHoldAboutTheBodysOwnAxes) {
  PhysicsTestScene s;
  engine::GameObject& ski = s.Object("Ski");
  ski.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});
  ski.AddComponent<engine::BoxCollider>().size = Vec3(1.0F, 0.5F, 2.0F);
  Rigidbody& body = s.Body(ski);
  body.SetRotationLocks(false, true, true);
  ski.AddComponent<SteadyForce>().torque = GetParam().torque;
  s.Steps(25);
  // Zero while the body keeps its starting pose, where forward is world +X. Two axes are needed: a
  // pure roll leaves forward in place and a pure yaw leaves up in place, so either angle alone
  // would miss one of them.
  const float turned = engine::AngleBetween(ski.transform().forward(), Vec3(1.0F, 0.0F, 0.0F)) +
                       engine::AngleBetween(ski.transform().up(), Vec3(0.0F, 1.0F, 0.0F));
  if (GetParam().turns) {
    EXPECT_GT(turned, 5.0F);
    // The torque of -5 about world Z is a turn about the body's own X axis, which therefore stays
    // where it was.
    EXPECT_NEAR(engine::AngleBetween(ski.transform().right(), Vec3(0.0F, 0.0F, -1.0F)), 0.0F, 0.1F)
        << "pitch keeps the sideways axis";
  } else {
    EXPECT_NEAR(turned, 0.0F, 1e-3F);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0F, 1e-5F);
  }
}

INSTANTIATE_TEST_SUITE_P(Torques, LocalLockTest,
                         ::testing::Values(LockCase{"WorldYawIsLocked", {0.0F, 5.0F, 0.0F}, false},
                                           LockCase{"OwnRollIsLocked", {5.0F, 0.0F, 0.0F}, false},
                                           LockCase{"OwnPitchIsFree", {0.0F, 0.0F, -5.0F}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RigidbodyTest, AngularSpeedNeverExceedsTheMaximum) {
  PhysicsTestScene s;
  engine::GameObject& wheel = s.Object("Wheel");
  wheel.AddComponent<engine::SphereCollider>();
  Rigidbody& body = s.Body(wheel);
  EXPECT_EQ(body.maxAngularVelocity, 7.0F);
  body.SetMaxAngularVelocity(3.0F);
  wheel.AddComponent<SteadyForce>().torque = Vec3(40.0F, 25.0F, 0.0F);
  // Records that the limit was really reached; the upper bound alone would also pass for a wheel
  // that hardly turns.
  float fastest = 0.0F;
  for (int i = 0; i < 100; ++i) {
    s.Steps(1);
    fastest = std::max(fastest, glm::length(body.angularVelocity()));
    ASSERT_LE(glm::length(body.angularVelocity()), 3.0F + 1e-4F) << "step " << i;
  }
  EXPECT_NEAR(fastest, 3.0F, 1e-4F);
  // A velocity set directly is also cut to the maximum by the step, not just one built up by
  // torque.
  body.SetAngularVelocity({0.0F, 90.0F, 0.0F});
  s.Steps(1);
  EXPECT_LE(glm::length(body.angularVelocity()), 3.0F + 1e-4F);
  // A maximum above kSpinCeiling does not lift that ceiling.
  body.SetMaxAngularVelocity(500.0F);
  body.SetAngularVelocity({0.0F, 90.0F, 0.0F});
  s.Steps(1);
  EXPECT_LE(glm::length(body.angularVelocity()), Rigidbody::kSpinCeiling + 1e-3F)
      << "kept below what Bullet can turn in a step";
}

TEST(RigidbodyTest, ForceThroughTheCentreOfMassOnlyPushesAndOffCentreItTurns) {
  PhysicsTestScene s;
  engine::GameObject& crate = s.Object("Crate");
  crate.AddComponent<engine::BoxCollider>();
  Rigidbody& body = s.Body(crate);
  // Moved off the object's origin to tell the two points apart: a push through the origin would
  // have a lever of 0.3 and turn the crate.
  body.SetCenterOfMass({0.0F, -0.3F, 0.0F});
  body.AddForceAtPosition({1.0F, 0.0F, 0.0F}, body.worldCenterOfMass(), ForceMode::Impulse);
  s.Steps(1);
  EXPECT_NEAR(body.velocity().x, 1.0F, 1e-5F);
  EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0F, 1e-6F);
  // Pushed +X above the centre: the top tips toward +X, a turn about -Z.
  body.AddForceAtPosition({1.0F, 0.0F, 0.0F}, body.worldCenterOfMass() + Vec3(0.0F, 1.0F, 0.0F),
                          ForceMode::Impulse);
  // The lever (0, 1, 0) crossed with the push (1, 0, 0) gives (0, 0, -1), hence a negative z and
  // no turn about x.
  s.Steps(1);
  EXPECT_LT(body.angularVelocity().z, -0.1F);
  EXPECT_NEAR(body.angularVelocity().x, 0.0F, 1e-6F);
}

TEST(RigidbodyTest, ObjectMovedByGameCodeTakesTheBodyAlongKeepingItsVelocity) {
  PhysicsTestScene s;
  engine::GameObject& ski = s.Object("Ski");
  ski.AddComponent<engine::SphereCollider>();
  Rigidbody& body = s.Body(ski);
  body.SetVelocity({0.0F, 0.0F, 5.0F});
  s.Steps(1);
  ski.transform().SetPosition({50.0F, 3.0F, 0.0F});
  s.Steps(1);
  EXPECT_NEAR(ski.transform().position().x, 50.0F, 1e-4F);
  // The new position has z 0, and one step at speed 5 adds 5 * 0.02 = 0.1. A body that kept its
  // old place would have gone from 0.1 to 0.2.
  EXPECT_NEAR(ski.transform().position().z, 0.1F, 1e-4F);
  EXPECT_NEAR(body.velocity().z, 5.0F, 1e-5F);
}

TEST(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
  PhysicsTestScene s;
  engine::GameObject& lift = s.Object("Lift");
  lift.AddComponent<engine::BoxCollider>();
  Rigidbody& body = s.Body(lift, 1.0F, true);
  // From here gravity and the impulse below must have no effect, though the body was made with
  // gravity on.
  body.isKinematic = true;
  body.AddForce({100.0F, 0.0F, 0.0F}, ForceMode::Impulse);
  s.Steps(5);
  EXPECT_EQ(lift.transform().position(), Vec3(0.0F));
  // The move is carried out by the next step, and the velocity comes from it: 0.2 / 0.02 = 10.
  body.MovePosition({0.0F, 0.2F, 0.0F});
  s.Steps(1);
  EXPECT_EQ(lift.transform().position(), Vec3(0.0F, 0.2F, 0.0F));
  EXPECT_NEAR(body.velocity().y, 10.0F, 1e-3F) << "derived from the move over one step";
}

TEST(RigidbodyTest, ABodyLeftAtRestLongStillAnswersAPush) {
  PhysicsTestScene s;
  s.Object("Ground", Vec3(0.0F, -0.5F, 0.0F)).AddComponent<engine::BoxCollider>().size =
      Vec3(20.0F, 1.0F, 20.0F);
  engine::GameObject& crate = s.Object("Crate", Vec3(0.0F, 0.5F, 0.0F));
  crate.AddComponent<engine::BoxCollider>();
  Rigidbody& body = s.Body(crate, 1.0F, true);
  s.Steps(500);  // ten seconds, far past Bullet's own time to fall asleep
  body.AddForce({0.0F, 5.0F, 0.0F}, ForceMode::VelocityChange);
  s.Steps(1);
  // One step at about 5 m/s lifts the crate by about 0.1 from its rest at 0.5; a body still asleep
  // would stay there.
  EXPECT_GT(crate.transform().position().y, 0.55F);
}

TEST(RigidbodyTest, SameSceneRunsTheSameStepForStep) {
  auto run = [] {
    // A new scene for each run, so that nothing carries over from one to the other.
    PhysicsTestScene s;
    engine::GameObject& ground = s.Object("Ground", Vec3(0.0F, -0.5F, 0.0F));
    ground.AddComponent<engine::BoxCollider>().size = Vec3(40.0F, 1.0F, 40.0F);
    std::vector<engine::GameObject*> crates;
    for (int i = 0; i < 6; ++i) {
      // Each crate is shifted by less than its width from the one below, so they strike one
      // another while falling and turning. Many contacts give a difference in solving order a
      // chance to show.
      engine::GameObject& crate =
          s.Object("Crate", Vec3(0.3F * static_cast<float>(i), 1.0F + 1.1F * static_cast<float>(i),
                                 0.1F * static_cast<float>(i)));
      crate.AddComponent<engine::BoxCollider>();
      s.Body(crate, 1.0F, true).SetAngularVelocity({0.5F, 0.2F * static_cast<float>(i), 0.0F});
      crates.push_back(&crate);
    }
    s.Steps(150);
    std::vector<float> state;
    for (const engine::GameObject* crate : crates) {
      const Vec3 p = crate->transform().position();
      const engine::Quat q = crate->transform().rotation();
      // Seven numbers for each crate, position and then rotation, 42 in all.
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return state;
  };
  // Compared without a tolerance: the smallest drift between the runs is a failure.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physics_test
