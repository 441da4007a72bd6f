/*
 * Loads the real race scene and checks that its data holds what the race code relies on: complete
 * levels, a linked chain of checkpoints, buildable meshes, a ghost that fades near the camera and
 * rivals that set off. The fixture's tests read the scene just as loaded, without running a frame.
 * The rival test builds its own harness for each level, because the level has to be stored before
 * the load and the race then has to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/FollowCameraRig.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/jetski/JetSkiController.h"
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
    // One hint is for the start and one follows each checkpoint, so two checkpoints need three
    // hints. A shorter list would leave an empty hint on the HUD.
    EXPECT_EQ(level.checkPointTask.size(), static_cast<std::size_t>(level.TotalCheckPoint) + 1);
    EXPECT_GT(level.TimeToDrop, 0);
    EXPECT_GE(level.RecommendedJetSki, 1);
    EXPECT_LE(level.RecommendedJetSki, 3);
    // The comparison is strict and begins from 0, so the first reward must be above zero and two
    // levels may not pay the same.
    EXPECT_GT(level.LevelRewardCoins, previousReward) << "rewards grow with difficulty";
    previousReward = level.LevelRewardCoins;
    EXPECT_NE(level.SpawnPosition, nullptr);
    // Inserting into a set reports false when the text is already there, which is how a repeated
    // brief shows up.
    EXPECT_TRUE(briefs.insert(level.levelBrief).second) << "briefs are distinct";
    // The limit is looked for as text, for example "60 seconds" for a limit of 60. Changing a
    // level's time means changing its brief as well.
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
      // Used only for checkpoints before the last. The last one must link to null, since that is
      // what marks the end of the chain.
      engine::GameObject* next =
          level.gameObject().FindChild("CheckPoint_" + std::to_string(n + 1));
      EXPECT_EQ(rule->NextCheckPoint, n < level.TotalCheckPoint ? next : nullptr);
    }
  }
}

TEST_F(RaceSceneTest, EveryMeshItDrawsIsOneTheGameCanBuild) {
  // An unknown mesh name draws nothing at all: the object races unseen.
  h.scene().ForEachObject([](engine::GameObject& object) {
    if (const auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
      EXPECT_NE(std::ranges::find(engine::MeshLibrary::Names(), renderer->mesh),
                engine::MeshLibrary::Names().end())
          << object.name() << " draws \"" << renderer->mesh << "\"";
    }
  });
}

// The levels whose briefs promise rivals: the rivals wait at the start with the player, leave
// with the race and take the checkpoint chain.
// Ridden between the chase camera and the player, the ghost would cover the bottom of the view.
TEST_F(RaceSceneTest, TheGhostShowsWholeAtTheChaseDistanceAndIsGoneCloseToACamera) {
  const auto& ghost = h.Get<engine::MeshRenderer>("Ghost/Mesh");
  const auto& chase = h.Get<engine::FollowCameraRig>("MainCamera");
  // Distance and height are the two sides of a right angle, so this is the straight line from the
  // chase camera to the player. At that range the ghost has its full alpha; at 60 percent of it,
  // less than half must be left.
  const float besideThePlayer = std::hypot(chase.distance, chase.height);
  EXPECT_FLOAT_EQ(ghost.AlphaAt(besideThePlayer), ghost.material.color.w);
  EXPECT_LT(ghost.AlphaAt(0.6F * besideThePlayer), 0.5F * ghost.material.color.w);
  EXPECT_EQ(ghost.AlphaAt(3.0F), 0.0F) << "a hull's length from the lens";
}

TEST(RaceSceneRivals, StartWithTheRaceAndRaceTheCourse) {
  for (const int levelNo : {10, 11, 13, 14, 15}) {
    SCOPED_TRACE("level " + std::to_string(levelNo));
    // A new harness for each level keeps the stored progress and the running race of one level
    // from reaching the next.
    test_support::GameHarness h;
    h.progress().SetLevelNo(levelNo);
    h.progress().SetSelectedBoat(3);
    h.LoadRealRace();
    h.Frames(1);
    auto& gc = h.Get<game::GameController>("GameController");
    const std::string level = "Levels/Level" + std::to_string(levelNo);
    engine::GameObject& rivals = h.Object(level + "/Rivals");
    ASSERT_FALSE(rivals.activeInHierarchy()) << "no rival leaves before START";
    gc.GameStart();
    h.Frames(1);
    ASSERT_TRUE(rivals.activeInHierarchy());
    const engine::Vec3 firstGate = h.Object(level + "/CheckPoint_1").transform().position();
    // Holds one distance per rival in the order of the children, so the loop after the wait can
    // pair them by index.
    std::vector<float> startDistance;
    for (const auto& rival : rivals.children()) {
      startDistance.push_back(glm::length(rival->transform().position() - firstGate));
    }
    // Without a rival the loop below would check nothing and the test would pass.
    ASSERT_FALSE(startDistance.empty());
    h.Seconds(5.0);
    for (std::size_t i = 0; i < rivals.children().size(); ++i) {
      const engine::GameObject& rival = *rivals.children()[i];
      const auto* ski = rival.GetComponent<game::JetSkiController>();
      SCOPED_TRACE(rival.name());
      ASSERT_NE(ski->Waypoint, nullptr);
      const float distance = glm::length(rival.transform().position() - firstGate);
      // A rival that has gone through the first gate moves away from it again, so distance alone
      // could fail a good run. A new waypoint therefore counts as progress too.
      const bool onToTheNext = ski->Waypoint != &h.Object(level + "/CheckPoint_1").transform();
      // A rival still heading for the first gate must have come more than 40 m closer in the 5
      // seconds: from 150 m it has to be under 110 m.
      EXPECT_TRUE(onToTheNext || distance < startDistance[i] - 40.0F)
          << "from " << startDistance[i] << " m to " << distance << " m off the first gate";
      EXPECT_TRUE(ski->enabled());
    }
  }
}

}  // namespace
