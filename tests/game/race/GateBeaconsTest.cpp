#include "game/race/GateBeacons.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

// The fixture's third course: gates straight ahead at 40, 80 and 120 m.
TEST(GateBeaconsTest, TheNextBeaconReadsFromAfarAndFadesAsThePlayerNearsItsGate) {
  test_support::GameHarness h;
  h.progress().SetLevelNo(3);
  h.LoadRaceFixture();
  h.Frames(2);
  auto& gc = h.Get<game::GameController>("GameController");
  gc.GameStart();
  const auto& next = h.Get<engine::MeshRenderer>("GateBeacons/Next");
  const auto& after = h.Get<engine::MeshRenderer>("GateBeacons/After");
  struct Case {
    float z;  // where the player stands
    float least, most;
  };
  // Whatever the pulse: 0.55 +- 0.25 far off, a faint trace a few metres from the gate.
  for (const Case& c : {Case{-60.0F, 0.29F, 0.81F}, Case{31.0F, 0.0F, 0.1F}}) {
    gc.currentBoat->transform().SetPosition({0.0F, 0.0F, c.z});
    h.Frames(1);
    ASSERT_EQ(gc.CurrentLevel()->currentCheckPoint, 0);
    EXPECT_GE(next.material.color.w, c.least) << "player at z " << c.z;
    EXPECT_LE(next.material.color.w, c.most) << "player at z " << c.z;
  }
  EXPECT_GT(after.material.color.w, 0.1F) << "the gate after is still 49 m off";
}

}  // namespace
