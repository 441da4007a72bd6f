/*
 * Plays short races on the fixture scene and checks what the race clock leads to: best times and
 * medals on the panels, the saved best run, the splits and the ghost. A test loads a level, starts
 * it, runs frames until the clock reads a chosen time and then reports the hull entering a
 * checkpoint, so finish times are exact without any driving. Progress and the data folder last for
 * the whole test, so a later race meets the results of the earlier ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/Reports.h"
#include "engine/render/MeshRenderer.h"
#include "engine/state/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/race/BestRun.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/race/RaceTimes.h"
#include "game/replay/ReplayFolder.h"
#include "game/ui/UIController.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/RaceHarness.h"

namespace {

using game::GameController;
using test_support::GameHarness;

// Races of the small fixture. At 60 frames a second each frame runs at most one 20 ms physics
// step, so the race clock can be run to any whole step.
class BestTimesTest : public ::testing::Test {
 protected:
  // Races against `best`; without one, against none.
  void StartRace(int level = 1, std::optional<game::RaceReplay> best = std::nullopt) {
    LoadRace(level);
    // Has to come after the load, which sets up the race's controller, and before GameStart, since
    // the ghost is already out or away once that returns. Passing nullopt matters too: it keeps
    // out a run saved by an earlier win in the same test.
    h.Get<game::BestRun>("GameController").Use(std::move(best));
    gc().GameStart();
  }
  // Races against the best run kept in the data folder.
  void StartRaceAgainstTheKeptRun() {
    LoadRace(1);
    gc().GameStart();
  }
  void LoadRace(int level) {
    h.progress().SetLevelNo(level);
    h.LoadRaceFixture();
    h.Frames(1);
  }
  // Wins level 1 by passing its two checkpoints in order. For 2500 the first is due at 1250, which
  // is no multiple of the 20 ms step, so it is taken at 1260; the finish still falls on 2500
  // exactly.
  void FinishAt(int finishMs) {
    RunTo(finishMs / 2);
    Pass("Levels/Level1/CheckPoint_1");
    RunTo(finishMs);
    Pass("Levels/Level1/CheckPoint_2");
  }
  // Stops at the first frame whose clock has reached raceMs. Call it only while the race is
  // running: with the clock paused or stopped the loop would not end.
  void RunTo(int raceMs) {
    while (gc().CurrentLevel()->RaceTimeMs() < raceMs) h.Frames(1);
  }
  GameController& gc() { return h.Get<GameController>("GameController"); }
  engine::Text& Text(const std::string& path) { return h.Get<engine::Text>(path); }
  // Hands the checkpoint a trigger report directly, so the boat need not be anywhere near it. The
  // hull named is that of jet ski 1, so the race has to be run with that one.
  void Pass(const std::string& checkpointPath) {
    engine::TriggerReport report;
    report.otherObject = &h.Object("PlayerBoats/JetSki1/Hull");
    h.Get<game::Checkpoint>(checkpointPath).OnTriggerEnter(report);
  }
  // A best run with the given checkpoint times and a ride of its own: from z 0 to z 40 in 2 s,
  // that is 20 m/s. The ride does not depend on the checkpoint times.
  static game::RaceReplay Run(std::vector<int> checkpoints) {
    game::RaceReplay replay;
    replay.run.checkpointMs = std::move(checkpoints);
    replay.run.poses = {{0.0F, {0.0F, 0.0F, 0.0F}}, {2.0F, {0.0F, 0.0F, 40.0F}}};
    return replay;
  }

  // Declared before the harness, which takes its path, so the folder exists first and is destroyed
  // last.
  test_support::TempDir data;
  GameHarness h{data.Path()};
};

TEST_F(BestTimesTest, ARaceIsTimedFromStartToTheLastCheckpointWithoutPauses) {
  StartRace();
  RunTo(1500);
  Pass("Levels/Level1/CheckPoint_1");
  h.Get<game::UIController>("UI").GamePause(true);
  h.Seconds(4.0);
  h.Get<game::UIController>("UI").GamePause(false);
  h.Seconds(1.0);
  Pass("Levels/Level1/CheckPoint_2");
  // The 4 s of pause are missing from the second lap: 1500 ms plus the 1 s driven after it make
  // 2500.
  EXPECT_EQ(gc().CurrentLevel()->raceClock().laps(), (std::vector<int>{1500, 2500}));
  h.Seconds(3.0);
  EXPECT_EQ(Text("UI/LevelCompletePanel/BestTime").text, "NEW BEST 2.50 s");
  EXPECT_EQ(Text("UI/LevelCompletePanel/Medal").text, "SILVER MEDAL");
  EXPECT_EQ(Text("UI/LevelCompletePanel/Medal").color, game::MedalColor(game::Medal::Silver));
}

TEST_F(BestTimesTest, TheBriefAndThePanelMeasureEachWinAgainstTheBestBeforeIt) {
  struct Race {
    int finishMs;
    const char* brief;  // at the start of this race
    const char* panel;
    const char* medal;
    int bestAfter;
  };
  // The rows are consecutive races over the same saved progress, so each brief depends on the rows
  // above it and the order matters. The second 2500 only equals the best and is not announced as
  // new; 4000 misses the 3.50 s bronze limit and gets no medal.
  for (const Race& r : {
           Race{2500, "NO BEST TIME YET   NEXT: BRONZE 3.50 s", "NEW BEST 2.50 s", "SILVER MEDAL",
                2500},
           Race{3000, "BEST 2.50 s (SILVER)   NEXT: GOLD 2.20 s", "TIME 3.00 s, +0.50 s",
                "BRONZE MEDAL", 2500},
           Race{2500, "BEST 2.50 s (SILVER)   NEXT: GOLD 2.20 s", "TIME 2.50 s, 0.00 s",
                "SILVER MEDAL", 2500},
           Race{2000, "BEST 2.50 s (SILVER)   NEXT: GOLD 2.20 s", "NEW BEST 2.00 s, -0.50 s",
                "GOLD MEDAL", 2000},
           Race{4000, "BEST 2.00 s (GOLD)", "TIME 4.00 s, +2.00 s", "NO MEDAL: BRONZE IN 3.50 s",
                2000},
       }) {
    SCOPED_TRACE(r.finishMs);
    StartRace();
    EXPECT_EQ(Text("UI/BriefPanel/BestTime").text, r.brief);
    RunTo(1000);
    Pass("Levels/Level1/CheckPoint_1");
    RunTo(r.finishMs);
    Pass("Levels/Level1/CheckPoint_2");
    h.Seconds(3.0);
    EXPECT_EQ(Text("UI/LevelCompletePanel/BestTime").text, r.panel);
    EXPECT_EQ(Text("UI/LevelCompletePanel/Medal").text, r.medal);
    EXPECT_EQ(h.progress().BestTime(1), r.bestAfter);
  }
}

TEST_F(BestTimesTest, TheBestTimeIsWrittenWithTheRewardInOneTransaction) {
  StartRace();
  RunTo(1000);
  Pass("Levels/Level1/CheckPoint_1");
  RunTo(2500);
  // Read just before the last checkpoint, so that only what the win itself writes is counted.
  const std::uint64_t before = h.engine().prefs().revision();
  Pass("Levels/Level1/CheckPoint_2");
  EXPECT_EQ(h.engine().prefs().revision(), before + 1) << "one write for the whole win";
  EXPECT_EQ(h.progress().BestTime(1), 2500);
  EXPECT_EQ(h.progress().LevelsUnlocked(), 2);
  EXPECT_EQ(h.progress().EarnedCoins(), 300);
}

TEST_F(BestTimesTest, AWinIsKeptAsTheBestRunWhenItIsTheBestOrNoBestRunIsLeft) {
  const std::filesystem::path bestFile = game::BestReplayPath(data.Path(), 1);
  // The finish time of the run in the data folder, or 0 when none can be loaded for this level and
  // its hash.
  auto keptFinish = [&] {
    const std::optional<game::RaceReplay> kept =
        game::LoadBestRun(data.Path(), 1, gc().levelHash());
    return kept ? kept->run.finishMs : 0;
  };
  StartRaceAgainstTheKeptRun();
  FinishAt(2500);
  EXPECT_EQ(keptFinish(), 2500);
  StartRaceAgainstTheKeptRun();
  EXPECT_TRUE(h.Object("Ghost").activeSelf()) << "the next race rides against it at once";
  FinishAt(3000);
  EXPECT_EQ(keptFinish(), 2500) << "a slower win leaves the best run";
  // Deletes the recorded run but not the best time, which is kept separately in the progress. That
  // is why the test ends with a kept run of 3500 beside a best time of 2500.
  std::filesystem::remove(bestFile);
  StartRaceAgainstTheKeptRun();
  FinishAt(3500);
  EXPECT_EQ(keptFinish(), 3500) << "with no best run left, the next win is raced against";
  EXPECT_EQ(h.progress().BestTime(1), 2500);
}

TEST_F(BestTimesTest, ALostRaceKeepsNoTime) {
  StartRace(2);  // demands stunts that are never done
  RunTo(1000);
  // This checkpoint already finishes the level 2 race, and with the stunts missing it ends as a
  // loss.
  Pass("Levels/Level2/CheckPoint_1");
  h.Seconds(3.0);
  ASSERT_TRUE(gc().isFailed());
  EXPECT_FALSE(h.engine().prefs().HasKey("BestTime2"));
  EXPECT_EQ(Text("UI/LevelCompletePanel/BestTime").text, "");
}

TEST_F(BestTimesTest, SplitsCompareEachCheckpointWithTheBestRunForTwoSeconds) {
  StartRace(1, Run({2000, 3000}));
  engine::GameObject& split = h.Object("UI/InGame/Split");
  EXPECT_FALSE(split.activeSelf());
  RunTo(1160);
  Pass("Levels/Level1/CheckPoint_1");
  h.Frames(1);
  EXPECT_TRUE(split.activeSelf());
  // 1160 - 2000 = -840 ms, shown in seconds with two decimals. The second checkpoint gives 4200 -
  // 3000 = +1200 ms.
  EXPECT_EQ(Text("UI/InGame/Split").text, "-0.84");
  const engine::Color ahead = Text("UI/InGame/Split").color;
  EXPECT_GT(ahead.y, ahead.x) << "ahead is green";
  // Together with the frame above this stays just short of 2 s; the next 0.2 s goes past it.
  h.Seconds(1.9);
  EXPECT_TRUE(split.activeSelf());
  h.Seconds(0.2);
  EXPECT_FALSE(split.activeSelf()) << "shown for two seconds";
  RunTo(4200);
  Pass("Levels/Level1/CheckPoint_2");
  h.Frames(1);
  EXPECT_EQ(Text("UI/InGame/Split").text, "+1.20");
  const engine::Color behind = Text("UI/InGame/Split").color;
  EXPECT_GT(behind.x, behind.y) << "behind is red";
}

TEST_F(BestTimesTest, NoSplitWithoutABestRunOrBeyondItsCheckpoints) {
  // Two cases that leave nothing to compare with: no best run at all, and one whose list of
  // checkpoint times is empty.
  for (std::optional<game::RaceReplay> best :
       {std::optional<game::RaceReplay>(), std::optional<game::RaceReplay>(Run({}))}) {
    StartRace(1, best);
    RunTo(1000);
    Pass("Levels/Level1/CheckPoint_1");
    h.Frames(2);
    EXPECT_FALSE(h.Object("UI/InGame/Split").activeSelf());
  }
}

TEST_F(BestTimesTest, TheGhostRidesTheBestRunFromStartWhenTheSettingIsOn) {
  StartRace(1, Run({2000, 3000}));
  engine::GameObject& ghost = h.Object("Ghost");
  ASSERT_TRUE(ghost.activeSelf());
  RunTo(1000);
  h.Frames(1);
  // One second is half of the 2 s ride, so the ghost is halfway to z 40.
  EXPECT_NEAR(ghost.transform().position().z, 20.0F, 0.01F);
  h.Seconds(5.0);
  EXPECT_NEAR(ghost.transform().position().z, 40.0F, 0.01F) << "it waits at the run's end";
}

TEST_F(BestTimesTest, TheGhostStaysAwayWithoutARunOrWithTheSettingOff) {
  h.progress().SetGhost(0);
  StartRace(1, Run({2000, 3000}));
  EXPECT_FALSE(h.Object("Ghost").activeSelf());
  h.progress().SetGhost(1);
  StartRace(1, std::nullopt);
  EXPECT_FALSE(h.Object("Ghost").activeSelf());
  // A run with checkpoint times but no poses could still give splits, yet it has nothing for a
  // ghost to follow.
  game::RaceReplay still = Run({2000, 3000});
  still.run.poses.clear();
  StartRace(1, still);
  EXPECT_FALSE(h.Object("Ghost").activeSelf());
}

TEST_F(BestTimesTest, TheGhostIsTranslucentAndMeetsNothing) {
  StartRace(1, Run({2000, 3000}));
  engine::GameObject& ghost = h.Object("Ghost");
  EXPECT_EQ(ghost.parent(), nullptr) << "a root object";
  EXPECT_LT(h.Get<engine::MeshRenderer>("Ghost/Mesh").material.color.w, 1.0F);
  EXPECT_EQ(ghost.GetComponentInChildren<engine::Collider>(), nullptr);
}

}  // namespace
