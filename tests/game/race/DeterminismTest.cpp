/*
 * Runs the same autopilot race twice and demands identical final states. RunLastLevel builds a
 * fresh harness for each run and flattens the end state into floats: eight for each jet ski, then
 * the checkpoint and the stunt count, an order on which the final check relies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/jetski/Autopilot.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

// The poses of every jet ski in the scene after a fixed autopilot run of the last level, which
// has ramps, barrels and three rivals.
std::vector<float> RunLastLevel(double seconds) {
  test_support::GameHarness h;
  h.progress().SetLevelNo(15);
  h.progress().SetSelectedBoat(3);
  h.LoadRealRace();
  h.Frames(2);
  auto& gc = h.Get<game::GameController>("GameController");
  gc.GameStart();
  gc.gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
  h.Seconds(seconds);
  std::vector<float> state;
  for (game::JetSkiController* ski : h.scene().FindObjectsOfType<game::JetSkiController>()) {
    const engine::Vec3 p = ski->transform().position();
    const engine::Quat q = ski->transform().rotation();
    state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, ski->currentHealth});
  }
  state.push_back(static_cast<float>(gc.CurrentLevel()->currentCheckPoint));
  state.push_back(static_cast<float>(gc.CurrentLevel()->stuntCurrent));
  return state;
}

TEST(Determinism, TheSameRaceTwiceEndsBitForBitTheSame) {
  const std::vector<float> first = RunLastLevel(20.0);
  const std::vector<float> second = RunLastLevel(20.0);
  ASSERT_EQ(first.size(), 4U * 8U + 2U) << "the player and three rivals";
  // Comparing bytes is stricter than comparing floats, as even 0 and -0 would differ.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The last two values are the checkpoint and stunt counts; a sum of at least 1 rules out two
  // runs that match only because nothing happened.
  EXPECT_GE(first.back() + first[first.size() - 2], 1.0F) << "the run got somewhere";
}

}  // namespace
