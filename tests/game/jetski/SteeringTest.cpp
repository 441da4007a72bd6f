#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/race/GameController.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec3;
using test_support::GameHarness;

struct Overshoot {
  int jetSki;
  float lock;  // 1 turns right, -1 left
};

class FullLockTest : public ::testing::TestWithParam<Overshoot> {
 protected:
  // The jet ski on open water, heading +Z at full throttle for `seconds`: at top speed.
  engine::Transform& RunUp(double seconds) {
    h.progress().SetSelectedBoat(GetParam().jetSki);
    h.LoadRaceFixture();
    h.Frames(1);
    auto& gc = h.Get<game::GameController>("GameController");
    gc.GameStart();
    engine::Transform& boat = gc.currentBoat->transform();
    boat.SetPosition({-400.0F, 0.0F, 0.0F});
    h.engine().input().SetAxis("Vertical", 1.0F);
    h.Seconds(seconds);
    return boat;
  }

  GameHarness h;
};

// A player who runs 10 m past a gate, just outside its end, holds full lock until the jet ski
// faces back, then drives straight: the line back crosses the 16 m wide gate.
TEST_P(FullLockTest, AGateOverrunByTenMetresIsTakenWithOneTurnBack) {
  engine::Transform& boat = RunUp(8.0);
  const float lock = GetParam().lock;
  const Vec3 start = boat.position();
  const float gateZ = start.z - 10.0F;
  const float gateX = start.x + lock * 8.0F;  // its near end lies on the line driven

  // The heading, level: the attitude pitches the nose.
  const auto facingBack = [&] {
    return glm::normalize(Vec3(boat.forward().x, 0.0F, boat.forward().z)).z;
  };
  h.engine().input().SetAxis("Horizontal", lock);
  for (int frame = 0; frame < 10 * 60 && facingBack() > -0.999F; ++frame) h.Frames(1);
  ASSERT_LT(facingBack(), -0.99F) << "the jet ski turned back";
  h.engine().input().SetAxis("Horizontal", 0.0F);
  for (int frame = 0; frame < 10 * 60 && boat.position().z > gateZ; ++frame) h.Frames(1);
  ASSERT_LE(boat.position().z, gateZ) << "the jet ski came back to the gate's line";
  EXPECT_NEAR(boat.position().x, gateX, 8.0F) << "crossed the gate's line off the gate";
}

// The hull leans into a full-lock turn but rides at the water line, as on a straight run: a
// sunk hull shows only its rider to the chase camera.
TEST_P(FullLockTest, AHardTurnKeepsTheHullAtTheWaterLine) {
  engine::Transform& boat = RunUp(6.0);
  const float cruising = boat.position().y;
  h.engine().input().SetAxis("Horizontal", GetParam().lock);
  float lowest = cruising;
  float leanMost = 0.0F;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    h.Frames(1);
    lowest = std::min(lowest, boat.position().y);
    leanMost = std::max(leanMost, engine::AngleBetween(boat.up(), Vec3(0.0F, 1.0F, 0.0F)));
  }
  EXPECT_GT(leanMost, 10.0F) << "it leans into the turn";
  EXPECT_GT(lowest, cruising - 0.1F) << "but does not sink";
}

INSTANTIATE_TEST_SUITE_P(EveryJetSki, FullLockTest,
                         ::testing::Values(Overshoot{1, 1.0F}, Overshoot{1, -1.0F},
                                           Overshoot{2, 1.0F}, Overshoot{2, -1.0F},
                                           Overshoot{3, 1.0F}, Overshoot{3, -1.0F}));

}  // namespace
