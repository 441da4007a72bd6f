/*
 * Drives races through the game controller and checks the rules for rewards, unlocking, failure,
 * the timer, checkpoints, stunts, recommendations and the follow step. Level and jet ski are
 * written to the stored progress before the scene is loaded, because the race picks them up from
 * there. Tests then call the controller directly, hand checkpoints a trigger report or let time
 * run. Outcomes are read from the stored progress, the UI, the event list and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Reports.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/ui/UIController.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RaceHarness.h"

namespace {

using game::GameController;
using game::LevelManager;
using test_support::GameHarness;

class RaceRulesTest : public ::testing::Test {
 protected:
  void StartFixture(int level, int boat = 1) {
    h.progress().SetLevelNo(level);
    h.progress().SetSelectedBoat(boat);
    h.LoadRaceFixture();
    h.Frames(1);
  }
  // Looked up on each call and not kept, because a test may move on to a fresh race and a stored
  // reference would still point into the one before.
  GameController& gc() { return h.Get<GameController>("GameController"); }
  LevelManager& level() { return *gc().CurrentLevel(); }
  std::string Text(const std::string& path) { return h.Get<engine::Text>(path).text; }
  bool HasEvent(const std::string& name) {
    const auto& events = h.events();
    return std::find(events.begin(), events.end(), name) != events.end();
  }
  long CountEvents(const std::string& prefix) {
    const auto& events = h.events();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. "Level Failed" thus counts a failure event whatever level and reason follow it.
    return std::count_if(events.begin(), events.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  // Passes a checkpoint as the player's jet ski would.
  void Pass(const std::string& checkpointPath) {
    // The report names the hull, a child of the jet ski, as the object that entered. The path
    // follows the selected jet ski, so the helper works for whichever one the test chose. Calling
    // the handler directly needs neither movement nor a physics step.
    engine::GameObject& hull =
        h.Object("PlayerBoats/JetSki" + std::to_string(gc().selectedBoat) + "/Hull");
    engine::TriggerReport report;
    report.otherObject = &hull;
    h.Get<game::Checkpoint>(checkpointPath).OnTriggerEnter(report);
  }

  GameHarness h;
};

// Nothing is stored before the load, so the level, jet ski and coins checked here are the defaults
// of an empty store. The timer text is still hidden because the race has been loaded but not
// started.
TEST_F(RaceRulesTest, FreshStoreStartsLevelOneWithJetSkiOneAndFillsTheHud) {
  h.LoadRaceFixture();
  h.Frames(1);
  EXPECT_EQ(gc().LevelNo, 1);
  EXPECT_EQ(gc().selectedBoat, 1);
  EXPECT_EQ(gc().EarnedCoins, 0);
  EXPECT_TRUE(h.Object("PlayerBoats/JetSki1").activeSelf());
  EXPECT_FALSE(h.Object("PlayerBoats/JetSki2").activeSelf());
  EXPECT_TRUE(h.Object("Levels/Level1").activeSelf());
  EXPECT_EQ(Text("UI/InGame/CheckPoints"), "0 / 2");
  EXPECT_EQ(Text("UI/InGame/HintText"), "Head for checkpoint 1 of 2");
  EXPECT_FALSE(h.Object("UI/InGame/StuntCount").activeSelf());
  EXPECT_FALSE(h.Object("UI/InGame/TimerText").activeSelf());
  EXPECT_TRUE(HasEvent("Level Started : 1"));
}

// One win: the stored state before it, the stored state after it, and what the complete panel has
// to show.
struct RewardCase {
  int level;
  int unlockedBefore;
  int coinsBefore;
  int unlockedAfter;
  int coinsAfter;
  const char* rewardText;
  bool nextLevelShown;
};

class RewardRuleTest : public RaceRulesTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardRuleTest, PaysAndUnlocksByTheRule) {
  const RewardCase c = GetParam();
  h.progress().SetLevelsUnlocked(c.unlockedBefore);
  h.progress().SetEarnedCoins(c.coinsBefore);
  StartFixture(c.level);
  gc().LevelComplete();
  EXPECT_EQ(h.progress().LevelsUnlocked(), c.unlockedAfter);
  EXPECT_EQ(h.progress().EarnedCoins(), c.coinsAfter);
  EXPECT_EQ(Text("UI/LevelCompletePanel/RewardText"), c.rewardText);
  EXPECT_TRUE(HasEvent("Level Completed : " + std::to_string(c.level)));
  EXPECT_EQ(h.Object("UI/LevelCompletePanel/NextLevelButton").activeSelf(), c.nextLevelShown);
}

// A level at or above the open count pays its own reward and opens one more: level 2 with 2 open
// turns 100 coins into 500 and the count into 3. A level below the count is a replay and pays a
// flat 250, so level 2 with 5 open turns 1000 into 1250. In the row starting at 2147483600, adding
// 250 would pass the largest 32-bit int, so the balance stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardRuleTest,
    ::testing::Values(RewardCase{1, 1, 0, 2, 300, "300 COINS", true},      // first completion
                      RewardCase{2, 2, 100, 3, 500, "400 COINS", true},    // newest open level
                      RewardCase{2, 5, 1000, 5, 1250, "250 COINS", true},  // replay
                      // The level just below the open count is a replay too.
                      RewardCase{2, 3, 1000, 3, 1250, "250 COINS", true},
                      // Above the count: +1 only; and the fixture's last level has no next.
                      RewardCase{3, 1, 0, 2, 500, "500 COINS", false},
                      // A balance near the limit saturates rather than wrapping negative.
                      RewardCase{2, 5, 2147483600, 5, 2147483647, "250 COINS", true},
                      RewardCase{1, 1, 2147483500, 2, 2147483647, "300 COINS", true}),
    [](const auto& test) {
      // Test names must be unique within a suite. Level 2 with 5 open appears twice, so the coins
      // are needed to tell "Level2Of5Coins1000" from the row near the limit.
      return "Level" + std::to_string(test.param.level) + "Of" +
             std::to_string(test.param.unlockedBefore) + "Coins" +
             std::to_string(test.param.coinsBefore);
    });

TEST_F(RaceRulesTest, NextLevelStoresTheNextLevelKeepsTheJetSkiAndRacesAgain) {
  engine::LogCapture log;
  StartFixture(1, 2);
  gc().NextLevel();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "NextLevel ignored: level 2 is not open after this race"));
  EXPECT_EQ(h.progress().LevelNo(), 1) << "no skipping ahead before a win";
  gc().LevelComplete();
  // The panel does not have to be open at once after the win, so time runs before the button is
  // clicked.
  h.Seconds(2.5);
  ASSERT_TRUE(h.Get<engine::PanelAnimation>("UI/LevelCompletePanel").isOpen());
  h.Get<engine::Button>("UI/LevelCompletePanel/NextLevelButton").Click();
  EXPECT_EQ(h.progress().LevelNo(), 2);
  // The click changes the stored level straight away, while the fresh race is looked for only
  // after this further wait.
  h.Seconds(1.1);
  EXPECT_EQ(gc().LevelNo, 2) << "a fresh race on the next level";
  EXPECT_EQ(gc().selectedBoat, 2);
  EXPECT_FALSE(gc().isCompleted());
  EXPECT_TRUE(h.Object("Levels/Level2").activeSelf());
}

TEST_F(RaceRulesTest, TheNextLevelStaysHiddenWhenTheWinDidNotOpenIt) {
  // The stored count is still 1, so winning level 5 raises it only to 2. Level 6 stays closed, and
  // offering it would lead to a level that may not be raced.
  h.progress().SetLevelNo(5);  // reached with an odd stored count
  h.LoadRealRace();
  h.Frames(1);
  gc().LevelComplete();
  EXPECT_EQ(h.progress().LevelsUnlocked(), 2);
  EXPECT_FALSE(h.Object("UI/LevelCompletePanel/NextLevelButton").activeSelf());
}

TEST_F(RaceRulesTest, LastLevelAlwaysPaysTheReplayRewardAndNeverRaisesTheCount) {
  h.progress().SetLevelNo(15);
  // Level and open count are equal here, which on level 2 of 2 pays the full reward and opens
  // another level. On the last level there is nothing left to open, so the flat 250 is paid and
  // the count stays at 15.
  h.progress().SetLevelsUnlocked(15);
  h.LoadRealRace();
  h.Frames(1);
  gc().LevelComplete();
  EXPECT_EQ(h.progress().LevelsUnlocked(), 15);
  EXPECT_EQ(h.progress().EarnedCoins(), 250);
}

// The first result of a race stands. The failure after the win is ignored with a log line, and the
// second completion must not pay again: 300 coins and one event, not 600 and two.
TEST_F(RaceRulesTest, CompletionThenFailureKeepsTheWin) {
  StartFixture(1);
  engine::LogCapture log;
  gc().LevelComplete();
  gc().LevelFailed("Avoid Explosive Barrels");
  gc().LevelComplete();
  // Time runs on so that a panel that opens late would still be caught by the checks below.
  h.Seconds(3.5);
  EXPECT_EQ(h.progress().EarnedCoins(), 300);
  EXPECT_EQ(CountEvents("Level Completed"), 1);
  EXPECT_EQ(CountEvents("Level Failed"), 0);
  EXPECT_TRUE(h.Get<engine::PanelAnimation>("UI/LevelCompletePanel").isOpen());
  EXPECT_FALSE(h.Object("UI/LevelFailedPanel").activeSelf());
  EXPECT_TRUE(
      log.Contains("LevelFailed ignored: the race is already complete (Avoid Explosive Barrels)"));
}

// The mirror of the case above: once failed, a race can't be won. The second failure is dropped
// too, so the event and the panel keep the first reason.
TEST_F(RaceRulesTest, FailureThenCompletionPaysNothing) {
  StartFixture(1);
  engine::LogCapture log;
  gc().LevelFailed("Avoid Explosive Barrels");
  gc().LevelFailed("Your Boat Exploded ! Avoid Damage !");
  gc().LevelComplete();
  h.Seconds(3.5);
  EXPECT_EQ(h.progress().EarnedCoins(), 0);
  EXPECT_EQ(h.progress().LevelsUnlocked(), 1);
  EXPECT_EQ(CountEvents("Level Completed"), 0);
  EXPECT_TRUE(HasEvent("Level Failed : 1 => Reason : Avoid Explosive Barrels"));
  EXPECT_EQ(CountEvents("Level Failed"), 1);
  EXPECT_EQ(Text("UI/LevelFailedPanel/FailedText"), "Avoid Explosive Barrels");
  EXPECT_FALSE(h.Object("UI/LevelCompletePanel").activeSelf());
  EXPECT_TRUE(log.Contains("LevelComplete ignored: the race has already failed"));
}

// Both ends are covered: 99 comes down to the fixture's last level, 3, and 0 comes up to the first
// jet ski. No frame is run after the load, so the clamping has to be done by the time the load
// returns.
TEST_F(RaceRulesTest, OutOfRangeChoicesAreClampedWithAWarning) {
  engine::LogCapture log;
  h.progress().SetLevelNo(99);
  h.progress().SetSelectedBoat(0);
  h.LoadRaceFixture();
  EXPECT_EQ(gc().LevelNo, 3);
  EXPECT_EQ(gc().selectedBoat, 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Stored LevelNo 99 is out of range; using 3"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Stored SelectedBoat 0 is out of range; using 1"));
}

// The real race has fifteen levels but three jet skis: a stored jet ski past the last one is the
// last one, whatever the number of levels.
TEST_F(RaceRulesTest, AStoredJetSkiPastTheLastRacesTheLastInTheRealRace) {
  engine::LogCapture log;
  h.progress().SetSelectedBoat(7);
  h.LoadRealRace();
  h.Frames(1);
  EXPECT_EQ(gc().selectedBoat, 3);
  EXPECT_TRUE(h.Object("PlayerBoats/JetSki3").activeSelf());
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Stored SelectedBoat 7 is out of range; using 3"));
}

// The fixture's first level allows 60 seconds. After 60 of them the text reads zero and the race
// is still on; the failure comes with the next tick, when the value turns to -1. A limit of n
// seconds therefore fails at second n + 1, which other tests have to allow for when they wait for
// a timeout.
TEST_F(RaceRulesTest, TimerCountsDownAndFailsOnTheTickPastZero) {
  StartFixture(1);
  gc().GameStart();
  EXPECT_TRUE(h.Object("UI/InGame/TimerText").activeSelf());
  h.Seconds(1.0);
  EXPECT_EQ(Text("UI/InGame/TimerText"), "00:00:59");
  h.Seconds(59.0);
  EXPECT_EQ(Text("UI/InGame/TimerText"), "00:00:00");
  EXPECT_FALSE(gc().isFailed());
  h.Seconds(1.0);
  EXPECT_EQ(Text("UI/InGame/TimerText"), "00:00:-01");
  EXPECT_TRUE(gc().isFailed());
  EXPECT_TRUE(HasEvent("Level Failed : 1 => Reason : You ran out of time ! Try Again .. "));
  h.Seconds(3.0);
  EXPECT_EQ(Text("UI/InGame/TimerText"), "00:00:-01") << "the timer stops with the failure";
}

// Ten seconds pass while paused, yet the text stays at 60 - 2 = 58. The first second after
// resuming takes it to 57, so the paused time is not caught up afterwards.
TEST_F(RaceRulesTest, PauseFreezesTheTimer) {
  StartFixture(1);
  gc().GameStart();
  h.Seconds(2.0);
  h.Get<game::UIController>("UI").GamePause(true);
  h.Seconds(10.0);
  EXPECT_EQ(Text("UI/InGame/TimerText"), "00:00:58");
  h.Get<game::UIController>("UI").GamePause(false);
  h.Seconds(1.0);
  EXPECT_EQ(Text("UI/InGame/TimerText"), "00:00:57");
}

// Hours, minutes and seconds are cut towards zero and each keeps its own sign. 3725 is 1 hour, 2
// minutes and 5 seconds, while -61 is -1 minute and -1 second, which gives "00:-01:-01". Negative
// values matter because the HUD shows -1 when the time runs out.
TEST(TimeLeftFormat, SplitsLikeATimeSpan) {
  EXPECT_EQ(LevelManager::FormatTimeLeft(59), "00:00:59");
  EXPECT_EQ(LevelManager::FormatTimeLeft(3725), "01:02:05");
  EXPECT_EQ(LevelManager::FormatTimeLeft(0), "00:00:00");
  EXPECT_EQ(LevelManager::FormatTimeLeft(-1), "00:00:-01");
  EXPECT_EQ(LevelManager::FormatTimeLeft(-61), "00:-01:-01");
}

TEST_F(RaceRulesTest, CheckpointsInOrderCompleteTheLevel) {
  StartFixture(1);
  gc().GameStart();
  // Checkpoints are revealed one at a time: the second stays inactive until the first has been
  // taken.
  EXPECT_FALSE(h.Object("Levels/Level1/CheckPoint_2").activeSelf());
  Pass("Levels/Level1/CheckPoint_1");
  EXPECT_TRUE(h.Object("Levels/Level1/CheckPoint_2").activeSelf());
  EXPECT_FALSE(h.Object("Levels/Level1/CheckPoint_1/Marker").activeSelf());
  EXPECT_EQ(Text("UI/InGame/CheckPoints"), "1 / 2");
  Pass("Levels/Level1/CheckPoint_1");  // a taken checkpoint counts once
  EXPECT_EQ(level().currentCheckPoint, 1);
  Pass("Levels/Level1/CheckPoint_2");
  EXPECT_TRUE(gc().isCompleted());
  EXPECT_EQ(Text("UI/InGame/HintText"), "Course complete!");
  EXPECT_EQ(h.progress().LevelsUnlocked(), 2);
}

// This level demands two stunts and has a single checkpoint. With only one stunt done, reaching
// that checkpoint fails the race instead of winning it.
TEST_F(RaceRulesTest, MissingStuntsFailTheLastCheckpoint) {
  StartFixture(2, 2);
  gc().GameStart();
  EXPECT_TRUE(h.Object("UI/InGame/StuntCount").activeSelf());
  level().StuntDone();
  Pass("Levels/Level2/CheckPoint_1");
  EXPECT_TRUE(gc().isFailed());
  EXPECT_TRUE(HasEvent("Level Failed : 2 => Reason : You did not perform all the stunts"));
}

TEST_F(RaceRulesTest, StuntsAreCountedUpToTheDemand) {
  StartFixture(2, 2);
  // Four stunts against a demand of two: the count stops at 2, so the HUD can't read "4 / 2". The
  // race is never started here, so neither the counting nor the win depends on the start.
  for (int i = 0; i < 4; ++i) level().StuntDone();
  EXPECT_EQ(level().stuntCurrent, 2);
  EXPECT_EQ(Text("UI/InGame/StuntCount"), "2 / 2");
  Pass("Levels/Level2/CheckPoint_1");
  EXPECT_TRUE(gc().isCompleted());
}

TEST_F(RaceRulesTest, ShortHintListShowsAnEmptyHint) {
  // The fixture is loaded without a frame so that the hint list can be replaced before the first
  // frame shows a hint. After one checkpoint the wanted hint would be the second, past the end of
  // this list of one, and the text must then be empty rather than stale.
  h.LoadRaceFixture();
  level().checkPointTask = {"only the first"};
  h.Frames(1);
  EXPECT_EQ(Text("UI/InGame/HintText"), "only the first");
  gc().GameStart();
  Pass("Levels/Level1/CheckPoint_1");
  EXPECT_EQ(Text("UI/InGame/HintText"), "");
}

// The last field tells whether the panel's state has changed since the start, not whether it is
// open. Jet ski 3 on level 2 begins with the panel closed, so true means it has opened; jet ski 1
// begins with it open, so true means it has closed.
struct RecommendationCase {
  int level;
  int boat;
  bool atStart;
  bool afterTimeout;
};

class RecommendationTest : public RaceRulesTest,
                           public ::testing::WithParamInterface<RecommendationCase> {};

TEST_P(RecommendationTest, PanelFollowsTheRules) {
  const RecommendationCase c = GetParam();
  StartFixture(c.level, c.boat);
  auto& panel = h.Get<engine::PanelAnimation>("UI/RecommendedPanel");
  EXPECT_EQ(panel.isOpen(), c.atStart);
  // Copied now because the panel is held by reference and its state may change while the race
  // runs.
  const bool openAtStart = panel.isOpen();
  gc().GameStart();
  // The extra second is needed because the race fails on the tick after the timer reaches zero.
  h.Seconds(level().TimeToDrop + 1.0);
  ASSERT_TRUE(gc().isFailed());
  h.Get<game::UIController>("UI").GamePause(true);  // the wait is in real time
  h.Seconds(1.1);
  EXPECT_EQ(panel.isOpen() != openAtStart, c.afterTimeout);
}

// For level 2, jet ski 1 gets the panel at the start, jet ski 2 never does, and jet ski 3 sees it
// only after the timeout.
INSTANTIATE_TEST_SUITE_P(Cases, RecommendationTest,
                         ::testing::Values(RecommendationCase{1, 1, false, false},
                                           RecommendationCase{2, 1, true, true},
                                           RecommendationCase{2, 2, false, false},
                                           RecommendationCase{3, 2, true, true},
                                           RecommendationCase{2, 3, false, true}),
                         [](const auto& test) {
                           return "Level" + std::to_string(test.param.level) + "JetSki" +
                                  std::to_string(test.param.boat);
                         });

// A rival passing a checkpoint only moves its own waypoint on. The player's race must stay
// untouched: the checkpoint is not taken, the next one stays inactive and the count remains 0. The
// rival can thus be steered towards a checkpoint the player can't see yet.
TEST_F(RaceRulesTest, CheckpointsLeadAiJetSkisOn) {
  StartFixture(3, 3);
  gc().GameStart();
  h.Frames(1);
  auto& ai = h.Get<game::JetSkiController>("Levels/Level3/Rivals/Rival1");
  EXPECT_EQ(ai.Waypoint, &h.Object("Levels/Level3/CheckPoint_1").transform());
  engine::TriggerReport report;
  // Built by hand because the fixture's helper reports the player's hull, and the checkpoint has
  // to tell the two apart.
  report.otherObject = &h.Object("Levels/Level3/Rivals/Rival1/Hull");
  h.Get<game::Checkpoint>("Levels/Level3/CheckPoint_1").OnTriggerEnter(report);
  EXPECT_EQ(ai.Waypoint, &h.Object("Levels/Level3/CheckPoint_2").transform());
  EXPECT_FALSE(h.Get<game::Checkpoint>("Levels/Level3/CheckPoint_1").isTaken);
  EXPECT_FALSE(h.Object("Levels/Level3/CheckPoint_2").activeSelf());
  // The last checkpoint is passed out of turn on purpose. It has no successor to hand over, so the
  // rival keeps the waypoint it had instead of getting a null one.
  h.Get<game::Checkpoint>("Levels/Level3/CheckPoint_3").OnTriggerEnter(report);
  EXPECT_EQ(ai.Waypoint, &h.Object("Levels/Level3/CheckPoint_2").transform())
      << "the last checkpoint has no successor";
  EXPECT_EQ(level().currentCheckPoint, 0);
}

TEST_F(RaceRulesTest, FollowStepKeepsOceanHeightAndHoldsTheRigHeadingInTheAir) {
  StartFixture(1);
  engine::GameObject& boat = *gc().currentBoat;
  auto& jetSki = h.Get<game::JetSkiController>("PlayerBoats/JetSki1");
  // A height unlike the boat's 0 shows that the ocean follows only in x and z; a copy of the whole
  // position would move it up.
  h.Object("Ocean").transform().SetPosition({0.0F, -0.25F, 0.0F});
  boat.transform().SetPosition({30.0F, 0.0F, 40.0F});
  boat.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});
  // Called directly, so exactly one follow step runs and the boat stays where it was put, which
  // allows exact comparisons.
  gc().FixedUpdate();
  const engine::Vec3 ocean = h.Object("Ocean").transform().position();
  EXPECT_FLOAT_EQ(ocean.x, 30.0F);
  EXPECT_FLOAT_EQ(ocean.y, -0.25F);
  EXPECT_FLOAT_EQ(ocean.z, 40.0F);
  EXPECT_NEAR(h.Object("StuntRig").transform().eulerAngles().y, 90.0F, 1e-3);
  // In the air the rig still follows the position, here up to 6 m, but its heading and that of the
  // force direction stay at the 90 degrees last taken on the water, although the hull has turned
  // to 120.
  jetSki.inAir = true;
  boat.transform().SetPosition({35.0F, 6.0F, 45.0F});
  boat.transform().SetEulerAngles({-40.0F, 120.0F, 0.0F});
  gc().FixedUpdate();
  const engine::Vec3 rig = h.Object("StuntRig").transform().position();
  EXPECT_FLOAT_EQ(rig.y, 6.0F);
  EXPECT_NEAR(h.Object("StuntRig").transform().eulerAngles().y, 90.0F, 1e-3);
  EXPECT_NEAR(h.Object("ForceDirection").transform().eulerAngles().y, 90.0F, 1e-3);
  // Back on the water the force direction takes the new heading of 120 degrees, but not the hull's
  // pitch of -40, so it stays level.
  jetSki.inAir = false;
  gc().FixedUpdate();
  EXPECT_NEAR(h.Object("ForceDirection").transform().eulerAngles().y, 120.0F, 1e-2);
  EXPECT_NEAR(h.Object("ForceDirection").transform().eulerAngles().x, 0.0F, 1e-3);
}

}  // namespace
