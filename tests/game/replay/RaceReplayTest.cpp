/*
 * Records races on the autopilot and checks that playing them back gives the same result. The
 * first test sends each recording through the file format into a new engine and compares level,
 * jet ski, level hash, outcome and the logged state hash. The second looks at the track stored
 * beside the input: checkpoint times and timed poses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/replay/RacePlayer.h"
#include "game/replay/RaceRecorder.h"
#include "game/replay/ReplayFile.h"
#include "tests/support/RaceHarness.h"
#include "tests/support/RecordedRace.h"

namespace {

using test_support::HashLine;
using test_support::Record;
using test_support::RecordedRace;

TEST(RaceReplay, EveryLevelPlaysBackToTheSameRaceStateBitForBit) {
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Varies the jet ski with the level: level 1 rides 2, level 2 rides 3, level 3 rides 1, and so
    // on.
    const int jetSki = 1 + level % 3;
    const RecordedRace race = Record(level, jetSki);
    ASSERT_FALSE(race.hashLine.empty()) << "the recorded race ended and logged its hash";
    EXPECT_EQ(race.replay.won, race.won);
    ASSERT_TRUE(race.replay.autopilotFrame);
    ASSERT_EQ(race.replay.input.clicks.size(), 1U) << "the START press";

    // Through the file format, into a fresh engine that never saw the menu.
    const std::optional<game::RaceReplay> loaded =
        game::ReplayFile::Decode(game::ReplayFile::Encode(race.replay), {});
    ASSERT_TRUE(loaded);
    test_support::GameHarness h;
    engine::LogCapture log;
    // The harness is given no level or jet ski, so the values checked after loading must come from
    // the replay, which is why Prepare runs before the race loads.
    game::RacePlayer player(h.engine(), *loaded);
    player.Prepare();
    h.LoadRealRace();
    auto& gc = h.Get<game::GameController>("GameController");
    EXPECT_EQ(gc.LevelNo, level);
    EXPECT_EQ(gc.selectedBoat, jetSki);
    EXPECT_EQ(gc.levelHash(), race.replay.levelHash);
    while (!player.finished()) h.engine().RunFrame(1.0 / 60.0);
    EXPECT_EQ(gc.isCompleted(), race.won);
    // The recorded line was asserted to be non-empty, and a playback that logs none becomes "no
    // hash" and fails here.
    EXPECT_EQ(HashLine(log).value_or("no hash"), race.hashLine);
    EXPECT_EQ(h.progress().LevelsUnlocked(), 1) << "a replayed win pays nothing";
  }
}

TEST(RaceReplay, TheRunTrackHoldsTheCheckpointTimesAndAPoseEveryTenthOfASecond) {
  const RecordedRace race = Record(1, 1);
  ASSERT_TRUE(race.won);
  const game::RunTrack& run = race.replay.run;
  ASSERT_EQ(run.checkpointMs.size(), 5U);
  EXPECT_GT(run.checkpointMs.front(), 0);
  EXPECT_EQ(run.checkpointMs.back(), run.finishMs);
  EXPECT_TRUE(std::is_sorted(run.checkpointMs.begin(), run.checkpointMs.end()));
  const float seconds = static_cast<float>(run.finishMs) / 1000.0F;
  // One pose per tenth (give or take a frame's rounding), the last at the finish.
  EXPECT_NEAR(static_cast<float>(run.poses.size()), seconds * 10.0F, seconds * 0.5F + 2.0F);
  EXPECT_NEAR(run.poses.back().time, seconds, 1e-3F);
  for (std::size_t i = 1; i < run.poses.size(); ++i) {
    ASSERT_LT(run.poses[i - 1].time, run.poses[i].time);
    // Samples lie about 0.1 s apart, so 5 m allows speeds up to roughly 50 m/s.
    EXPECT_LT(glm::distance(run.poses[i - 1].position, run.poses[i].position), 5.0F)
        << "no jumps between samples";
  }
  // The run goes from the spawn point along the course, 350 m north.
  EXPECT_NEAR(run.poses.front().position.z, 0.0F, 3.0F);
  EXPECT_GT(run.PoseAt(seconds)->position.z, 340.0F);
}

}  // namespace
