#include <gtest/gtest.h>

#include <set>

#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

// Checks of the shipped race scene's data, level by level.
class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { h.LoadRealRace(); }
  test_support::GameHarness h;
};

TEST_F(RaceSceneTest, HasFifteenLevelsAndThreeJetSkis) {
  auto& gc = h.Get<game::GameController>("GameController");
  ASSERT_EQ(gc.Levels.size(), 15U);
  EXPECT_EQ(gc.PlayerBoats.size(), 3U);
}

TEST_F(RaceSceneTest, EveryLevelIsCompleteAndPlayable) {
  auto& gc = h.Get<game::GameController>("GameController");
  std::set<std::string> briefs;
  int previousReward = 0;
  for (std::size_t i = 0; i < gc.Levels.size(); ++i) {
    const game::LevelManager& level = *gc.Levels[i];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_GE(level.TotalCheckPoint, 1);
    EXPECT_EQ(level.checkPointTask.size(), static_cast<std::size_t>(level.TotalCheckPoint) + 1);
    EXPECT_GT(level.TimeToDrop, 0);
    EXPECT_GE(level.RecommendedJetSki, 1);
    EXPECT_LE(level.RecommendedJetSki, 3);
    EXPECT_GT(level.LevelRewardCoins, previousReward) << "rewards grow with difficulty";
    previousReward = level.LevelRewardCoins;
    EXPECT_NE(level.SpawnPosition, nullptr);
    EXPECT_TRUE(briefs.insert(level.levelBrief).second) << "briefs are distinct";
    EXPECT_NE(level.levelBrief.find(std::to_string(level.TimeToDrop) + " seconds"),
              std::string::npos)
        << "the brief states the time limit";
    // The chain: only CheckPoint_1 active, each links to the next, the last to nothing.
    for (int n = 1; n <= level.TotalCheckPoint; ++n) {
      engine::GameObject* checkpoint =
          level.gameObject().FindChild("CheckPoint_" + std::to_string(n));
      ASSERT_NE(checkpoint, nullptr);
      EXPECT_EQ(checkpoint->activeSelf(), n == 1);
      const auto* rule = checkpoint->GetComponent<game::Checkpoint>();
      ASSERT_NE(rule, nullptr);
      EXPECT_EQ(rule->lm, &level);
      engine::GameObject* next =
          level.gameObject().FindChild("CheckPoint_" + std::to_string(n + 1));
      EXPECT_EQ(rule->NextCheckPoint, n < level.TotalCheckPoint ? next : nullptr);
    }
  }
}

}  // namespace
