// Progress that changes together is stored together: killed at any write to the disk, the game
// leaves either all of a change or none of it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/race/GameController.h"
#include "game/state/SavedProgress.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/RaceHarness.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::GameHarness;
using test_support::SweepRun;

struct KillSweepCase {
  const char* name;
  // Run in the child on a store opened on the file: sets the progress up, then makes the change.
  std::function<void(GameHarness&)> prepare;
  std::function<void(GameHarness&)> change;
  // The two stored outcomes allowed after a kill: before and after the change, as (key, value).
  std::vector<std::pair<std::string, int>> before;
  std::vector<std::pair<std::string, int>> after;
};

// GoogleTest finds this function through the namespace of the type and prints the case by name
// instead of dumping its bytes.
void PrintTo(const KillSweepCase& c, std::ostream* out) { *out << c.name; }

// A key that isn't stored reads as -1, so a case writes -1 for "not there yet". Zero couldn't
// serve as the default, because JetSki2 is stored as 0 once bought.
bool Holds(const engine::PreferenceStore& store,
           const std::vector<std::pair<std::string, int>>& expected) {
  for (const auto& [key, value] : expected) {
    if (store.GetInt(key, -1) != value) return false;
  }
  return true;
}

std::string Describe(const engine::PreferenceStore& store, const KillSweepCase& c) {
  std::string text;
  for (const auto& [key, value] : c.after) {
    text += key + "=" + std::to_string(store.GetInt(key, -1)) + " ";
  }
  return text;
}

class ProgressKillTest : public ::testing::TestWithParam<KillSweepCase> {};

TEST_P(ProgressKillTest, AKillAtAnyWriteKeepsAllOrNoneOfTheChange) {
  const KillSweepCase& c = GetParam();
  int kills = 0;
  bool finished = false;
  // Run n is killed at write n, until a run gets through unharmed. If three writes can be hit,
  // runs 1 to 3 are killed and run 4 finishes, which ends the loop.
  for (int n = 1; n <= 200 && !finished; ++n) {
    test_support::TempDir dir;
    const fs::path file = dir.Path() / engine::PreferenceStore::kFileName;
    // Declared out here so that both functions below share the harness, but built inside the
    // first, which runs in the child.
    std::optional<GameHarness> h;
    const SweepRun run = test_support::RunKilledAtWrite(
        n,
        [&] {
          engine::Log::SetStderrEnabled(false);
          h.emplace();
          h->engine().prefs() = engine::PreferenceStore::Open(file);
          c.prepare(*h);
          // Confirms the starting state, so that a wrong preparation isn't taken for one of the
          // allowed outcomes.
          return Holds(h->engine().prefs(), c.before);
        },
        [&] {
          c.change(*h);
          return Holds(h->engine().prefs(), c.after);
        });
    ASSERT_NE(run, SweepRun::Failed) << "write " << n;
    finished = run == SweepRun::Finished;
    kills += run == SweepRun::Killed ? 1 : 0;
    // Opening the file afresh shows only what reached the disk, not what the killed game held in
    // memory.
    const engine::PreferenceStore stored = engine::PreferenceStore::Open(file);
    EXPECT_TRUE(Holds(stored, c.before) || Holds(stored, c.after))
        << "killed at write " << n << ": " << Describe(stored, c);
    // After a run without a kill the old state is no longer acceptable: the change must be stored
    // in full.
    if (finished) {
      EXPECT_TRUE(Holds(stored, c.after)) << Describe(stored, c);
    }
  }
  // Fails if 200 runs weren't enough to get past the last write, as the sweep would then be
  // incomplete.
  EXPECT_TRUE(finished);
  EXPECT_GE(kills, 2) << "the change must touch the disk more than once to sweep anything";
}

void StartRace(GameHarness& h, int level) {
  SavedProgress progress = h.progress();
  // The level number is set before the race is loaded, so the scene has it from its first frame.
  progress.SetLevelNo(level);
  h.LoadRaceFixture();
  h.Frames(1);
}

GameController& Controller(GameHarness& h) { return h.Get<GameController>("GameController"); }

// The first win of level 1 pays 300 coins, from 100 to 400, and unlocks level 2 with them. The
// replay pays 250 and leaves the three unlocked levels alone. The purchase spends all 1500 coins,
// and its key goes from absent to 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, ProgressKillTest,
    ::testing::Values(KillSweepCase{"FirstWinOfALevel",
                                    [](GameHarness& h) {
                                      h.progress().SetEarnedCoins(100);
                                      StartRace(h, 1);
                                    },
                                    [](GameHarness& h) { Controller(h).LevelComplete(); },
                                    {{"LevelsUnlocked", -1}, {"EarnedCoins", 100}},
                                    {{"LevelsUnlocked", 2}, {"EarnedCoins", 400}}},
                      KillSweepCase{"ReplayOfALevel",
                                    [](GameHarness& h) {
                                      // With three levels already unlocked, winning level 1 is a
                                      // replay. No coins are set here, which is why the state
                                      // before has EarnedCoins at -1.
                                      h.progress().SetLevelsUnlocked(3);
                                      StartRace(h, 1);
                                    },
                                    [](GameHarness& h) { Controller(h).LevelComplete(); },
                                    {{"LevelsUnlocked", 3}, {"EarnedCoins", -1}},
                                    {{"LevelsUnlocked", 3}, {"EarnedCoins", 250}}},
                      KillSweepCase{"PurchaseOfAJetSki",
                                    [](GameHarness& h) { h.progress().SetEarnedCoins(1500); },
                                    [](GameHarness& h) { h.progress().BuyJetSki(2, 1500); },
                                    {{"JetSki2", -1}, {"EarnedCoins", 1500}},
                                    {{"JetSki2", 0}, {"EarnedCoins", 0}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
