/*
 * Checks how a racer's place is worked out and shown, first as a bare comparison of progress
 * values and then in whole races on the fixture's courses. The player is moved by setting
 * positions, while the rival rides on by itself as frames are stepped. Places are read back from
 * the HUD text and from the finish list on the win panel. Gates have to be taken in order, since
 * the helper expects the checkpoint count to equal the gate just passed.
 */
#include "game/race/RacePlaces.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

using game::RacePlaces;
using Progress = RacePlaces::Progress;

TEST(RacePlaces, FurtherAlongMeansMoreGatesThenNearerTheNext) {
  struct Case {
    Progress a, b;
    bool ahead;
  };
  // Gates outweigh distance: two gates with 90 m to go beat one gate with 5 m to go. Equal
  // progress puts neither racer ahead, so the comparison is strict.
  for (const Case& c : {Case{{2, 90.0F}, {1, 5.0F}, true}, Case{{1, 5.0F}, {2, 90.0F}, false},
                        Case{{1, 5.0F}, {1, 20.0F}, true}, Case{{1, 20.0F}, {1, 20.0F}, false},
                        Case{{3, 0.0F}, {2, 0.0F}, true}}) {
    EXPECT_EQ(RacePlaces::Ahead(c.a, c.b), c.ahead)
        << c.a.checkpoints << "/" << c.a.distanceToNext << " vs " << c.b.checkpoints << "/"
        << c.b.distanceToNext;
  }
  EXPECT_EQ(RacePlaces::PositionText(2, 4), "POS 2/4");
}

// The fixture's third course: three gates straight ahead 40 m apart, one rival beside the start.
class RacePlacesRaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.progress().SetLevelNo(3);
    h.LoadRaceFixture();
    h.Frames(2);
    gc().GameStart();
    h.Frames(1);
  }
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  std::string Position() { return h.Get<engine::Text>("UI/InGame/Position").text; }
  const game::JetSkiController& rival() {
    return h.Get<game::JetSkiController>("Levels/Level3/Rivals/Rival1");
  }
  // The player passes through a gate as a jet ski would: placed inside its trigger.
  void Take(int gate) {
    const float z = 40.0F * static_cast<float>(gate);
    gc().currentBoat->transform().SetPosition({0.0F, 0.0F, z});
    // The move alone counts nothing; the frames let the trigger be noticed before the count is
    // read.
    h.Frames(3);
    ASSERT_EQ(gc().CurrentLevel()->currentCheckPoint, gate);
  }
  void WaitForRival(int checkpoints) {
    // The limit of 1800 frames makes a rival that never arrives fail the assert below instead of
    // looping for ever.
    for (int i = 0; i < 60 * 30 && rival().Progress().checkpoints < checkpoints; ++i) h.Frames(1);
    ASSERT_GE(rival().Progress().checkpoints, checkpoints) << "the rival got there";
  }

  test_support::GameHarness h;
};

TEST_F(RacePlacesRaceTest, ThePlaceFollowsTheRaceAndTheFinishOrderPutsAFasterRivalFirst) {
  EXPECT_TRUE(h.Object("UI/InGame/Position").activeSelf());
  EXPECT_EQ(Position(), "POS 1/2") << "the player starts nearer the first gate";
  WaitForRival(1);
  EXPECT_EQ(Position(), "POS 2/2") << "overtaken";
  Take(1);
  Take(2);
  EXPECT_EQ(Position(), "POS 1/2") << "ahead again";
  WaitForRival(3);  // the rival takes the last gate first
  EXPECT_EQ(Position(), "POS 2/2");
  Take(3);
  ASSERT_TRUE(gc().isCompleted()) << "second place still wins the level";
  EXPECT_EQ(Position(), "POS 2/2");
  h.Seconds(2.5);
  EXPECT_TRUE(h.Object("UI/LevelCompletePanel/FinishOrder").activeInHierarchy());
  EXPECT_EQ(h.Get<engine::Text>("UI/LevelCompletePanel/FinishOrder/List").text,
            "1. RIVAL 1\n2. YOU");
}

TEST_F(RacePlacesRaceTest, APlayerWhoFinishesFirstIsListedFirstAndLevelsWithoutRivalsShowNoPlace) {
  Take(1);
  Take(2);
  Take(3);
  h.Seconds(2.5);
  EXPECT_EQ(h.Get<engine::Text>("UI/LevelCompletePanel/FinishOrder/List").text,
            "1. YOU\n2. RIVAL 1");

  // The second load replaces the race in the same harness. The controller is looked up afresh on
  // each call, so the lines below see the new race.
  h.progress().SetLevelNo(1);
  h.LoadRaceFixture();
  h.Frames(2);
  gc().GameStart();
  h.Frames(2);
  EXPECT_FALSE(h.Object("UI/InGame/Position").activeSelf());
  EXPECT_FALSE(h.Object("UI/LevelCompletePanel/FinishOrder").activeSelf());
}

}  // namespace
