/*
 * Runs real race levels through GameHarness and measures, frame by frame, where the main camera
 * and the side camera's pivot stand relative to the player's jet ski. Each test goes through
 * Race() first, since boat() and ViewOffHeading() read the controller it stores. The tests then
 * steer by input axes, by autopilot or by placing the boat, and keep the worst value seen, so one
 * bad frame is enough to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/LookAtTarget.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec3;

// Heading of a vector on the water plane. One that points almost straight up or down has no
// heading, so it yields +Z instead of a division by a length near zero.
Vec3 Flat(Vec3 v) {
  v.y = 0.0F;
  return glm::length(v) > 1e-5F ? glm::normalize(v) : Vec3(0.0F, 0.0F, 1.0F);
}

class ChaseCamera : public ::testing::Test {
 protected:
  void Race(int jetSki, int level) {
    h.progress().SetSelectedBoat(jetSki);
    h.progress().SetLevelNo(level);
    h.LoadRealRace();
    h.Frames(2);
    gc = &h.Get<game::GameController>("GameController");
    gc->GameStart();
  }
  engine::Transform& boat() { return gc->currentBoat->transform(); }
  engine::Transform& camera() { return h.Object("MainCamera").transform(); }
  float ViewOffHeading() {
    return engine::AngleBetween(Flat(camera().forward()), Flat(boat().forward()));
  }

  test_support::GameHarness h;
  game::GameController* gc = nullptr;
};

class ChaseCameraTest : public ChaseCamera, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Race(GetParam(), 1); }
};

TEST_P(ChaseCameraTest, StaysWithin30DegreesOfTheHeadingThroughAFullLockTurnAtTopSpeed) {
  h.engine().input().SetAxis("Vertical", 1.0F);
  h.Seconds(6.0);
  h.engine().input().SetAxis("Horizontal", 1.0F);
  float turned = 0.0F, worst = 0.0F;
  float heading = boat().eulerAngles().y;
  for (int frame = 0; frame < 60 * 20 && turned < 360.0F; ++frame) {
    h.Frames(1);
    const float now = boat().eulerAngles().y;
    // DeltaAngle gives the short way round, so a step from 359 to 1 adds 2 degrees, not 358. The
    // frame cap above ends the loop if the boat never completes the circle.
    turned += std::abs(engine::DeltaAngle(heading, now));
    heading = now;
    worst = std::max(worst, ViewOffHeading());
  }
  EXPECT_GE(turned, 360.0F) << "a full turn";
  EXPECT_LT(worst, 30.0F);
}

INSTANTIATE_TEST_SUITE_P(JetSkis, ChaseCameraTest, ::testing::Values(1, 2, 3),
                         [](const auto& test) { return "JetSki" + std::to_string(test.param); });

// The side camera's pivot turns with the heading across north too, so it never swings round
// the long way: on level 1's course (headings either side of 0) it stays within a quarter turn.
TEST_F(ChaseCamera, SideCameraPivotStaysWithTheHeadingThroughLevelOne) {
  Race(1, 1);
  h.Get<game::Autopilot>("GameController").SetEnabled(true);
  const engine::Transform& pivot = *h.Get<game::LookAtTarget>("SideCam").CamPivot;
  int offFrames = 0;
  float worst = 0.0F;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    h.Frames(1);
    const float off = std::abs(engine::DeltaAngle(pivot.eulerAngles().y, boat().eulerAngles().y));
    offFrames += off > 90.0F ? 1 : 0;
    worst = std::max(worst, off);
  }
  EXPECT_EQ(offFrames, 0) << "worst " << worst << " degrees";
}

// Level 12's first ramp stands at (0, 135), 6 m wide, rising to 5.4 m at its far end (z 142).
TEST_F(ChaseCamera, NeverEndsUpInsideARampBesideTheJetSki) {
  Race(1, 12);
  // The ramp spans x -3 to 3, so this spot is 7 m clear of its side.
  boat().SetPosition({-10.0F, 0.0F, 140.0F});
  boat().SetEulerAngles({0.0F, 270.0F, 0.0F});  // heading away, the ramp right behind
  for (int frame = 0; frame < 60; ++frame) {
    h.Frames(1);
    const Vec3 lifted = boat().position() + Vec3(0.0F, 1.0F, 0.0F);
    ASSERT_EQ(h.engine().physics().StaticHitFraction(lifted, camera().position()), 1.0F)
        << "frame " << frame;
  }
  // -3 is the ramp's near edge, so a camera that jumped across to the far side fails too.
  EXPECT_LT(camera().position().x, -3.0F) << "on the jet ski's side of the ramp";
}

}  // namespace
