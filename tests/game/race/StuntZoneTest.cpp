/*
 * Drives the stunt-counting rules of a loaded race by handing trigger reports straight to the
 * stunt boxes, so the order of entries is exact and does not depend on a physics run. A box passes
 * an entry on to the active jet ski's manager, which starts a stunt on the back or front box,
 * strikes off the boxes still pending and adds to the level's count when none is left. Tests that
 * count several stunts make a jump between them, because a jump yields one at most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Reports.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/race/StuntBox.h"
#include "game/race/StuntManager.h"
#include "tests/support/RaceHarness.h"

namespace {

using test_support::GameHarness;

// Level 2 of the fixture demands two stunts; jet ski 2 carries the detector's marker.
class StuntZoneTest : public ::testing::Test {
 protected:
  // Level and boat are set before the load so that the race comes up with both.
  void SetUp() override {
    h.progress().SetLevelNo(2);
    h.progress().SetSelectedBoat(2);
    h.LoadRaceFixture();
    h.Frames(3);  // past the first physics steps, where the resting marker enters the top box
  }
  // Reports an entry only, with no matching exit; the box sees nothing but which object touched
  // it.
  void Enter(const std::string& box, const std::string& colliderObject) {
    engine::TriggerReport report;
    report.otherObject = &h.Object(colliderObject);
    h.Get<game::StuntBox>("StuntRig/" + box).OnTriggerEnter(report);
  }
  // A take-off and a landing: each jump counts at most one stunt.
  void Jump() {
    // Both heights need their own Update, since the controller can only notice leaving and
    // reaching the water between two calls.
    auto& ski = *h.Get<game::GameController>("GameController").CurrentJetSki();
    engine::Transform& boat = ski.transform();
    boat.SetPosition({0.0F, 3.0F, 0.0F});
    ski.Update();
    boat.SetPosition({0.0F, 0.0F, 0.0F});
    ski.Update();
  }
  void MarkerEnters(const std::vector<std::string>& boxes) {
    for (const std::string& box : boxes) Enter(box, kMarker);
  }
  int stunts() {
    return h.Get<game::GameController>("GameController").CurrentLevel()->stuntCurrent;
  }
  game::StuntManager& manager() { return h.Get<game::StuntManager>(kMarker); }

  static constexpr const char* kMarker = "PlayerBoats/JetSki2/StuntMarker";
  GameHarness h;
};

TEST_F(StuntZoneTest, BoxesFindTheActiveManager) {
  EXPECT_EQ(h.Get<game::StuntBox>("StuntRig/StuntUp").sm, &manager());
}

TEST_F(StuntZoneTest, GeneralBoxWhileIdleDoesNothing) {
  MarkerEnters({"StuntUp", "StuntDown"});
  EXPECT_FALSE(manager().isStarted);
  EXPECT_EQ(stunts(), 0);
}

TEST_F(StuntZoneTest, AStartBoxThenTheOthersInAnyOrderCountOneStunt) {
  for (const auto& order :
       std::vector<std::vector<std::string>>{{"StuntBack", "StuntDown", "StuntFront", "StuntUp"},
                                             {"StuntFront", "StuntUp", "StuntBack", "StuntDown"}}) {
    // The race carries over from one order to the next, so the count is compared with its value
    // before the jump.
    const int before = stunts();
    Jump();
    MarkerEnters(order);
    EXPECT_EQ(stunts(), before + 1);
    EXPECT_FALSE(manager().isStarted);
    EXPECT_FALSE(manager().isBF);
  }
}

TEST_F(StuntZoneTest, ReenteringABoxDuringAStuntChangesNothing) {
  MarkerEnters({"StuntBack", "StuntDown", "StuntDown", "StuntBack", "StuntFront"});
  // Back, Down and Front are three of the four boxes, so only Up is still pending despite the two
  // repeats.
  EXPECT_EQ(manager().BF.size(), 1U);
  EXPECT_EQ(stunts(), 0);
  MarkerEnters({"StuntUp"});
  EXPECT_EQ(stunts(), 1);
}

TEST_F(StuntZoneTest, OnlyTheMarkerCounts) {
  for (const char* box : {"StuntBack", "StuntDown", "StuntFront", "StuntUp"}) {
    Enter(box, "PlayerBoats/JetSki2/Hull");
  }
  EXPECT_FALSE(manager().isStarted);
  EXPECT_EQ(stunts(), 0);
}

TEST_F(StuntZoneTest, AStuntCanFinishOnALaterJumpAndIsCappedByTheDemand) {
  MarkerEnters({"StuntBack", "StuntDown", "StuntFront"});
  h.Seconds(2.0);  // landed; the stunt stays in progress
  EXPECT_TRUE(manager().isStarted);
  MarkerEnters({"StuntUp"});
  EXPECT_EQ(stunts(), 1);
  // Three more finished stunts would make 1 + 3 = 4, but the level demands two and the count stops
  // there.
  for (int i = 0; i < 3; ++i) {
    Jump();
    MarkerEnters({"StuntFront", "StuntBack", "StuntDown", "StuntUp"});
  }
  EXPECT_EQ(stunts(), 2);
}

TEST_F(StuntZoneTest, TwoZoneFlipsInOneJumpCountOneStunt) {
  Jump();
  MarkerEnters({"StuntBack", "StuntDown", "StuntFront", "StuntUp"});
  MarkerEnters({"StuntBack", "StuntDown", "StuntFront", "StuntUp"});
  EXPECT_EQ(stunts(), 1);
}

TEST_F(StuntZoneTest, FrontFlipStartsItsOwnPendingList) {
  manager().InitializeFrontFlip();
  ASSERT_EQ(manager().FF.size(), 4U);
  EXPECT_EQ(manager().FF[0], manager().allPoints[2]);
  EXPECT_EQ(manager().FF[3], manager().allPoints[3]);
  MarkerEnters({"StuntBack", "StuntDown", "StuntFront", "StuntUp"});
  EXPECT_EQ(stunts(), 1);
}

}  // namespace
