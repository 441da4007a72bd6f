#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "tests/support/RaceHarness.h"

namespace {

// Full throttle straight over the first ramp of level 7, with and without a scripted flip: the
// body dives under the water on landing, but the drawn jet ski stays at the water line (its
// origin floats there at rest, the hull's top 0.35 m over it) and settles back onto the body.
TEST(FlipLandingTest, TheHullStaysAtTheWaterLineAfterALanding) {
  struct Case {
    int boat;
    bool flip;
  };
  for (const Case& c : {Case{2, true}, Case{2, false}, Case{1, false}}) {
    SCOPED_TRACE(testing::Message() << "jet ski " << c.boat << (c.flip ? " with a flip" : ""));
    test_support::GameHarness h;
    h.progress().SetSelectedBoat(c.boat);
    h.progress().SetLevelNo(7);
    h.LoadRealRace();
    h.Frames(2);
    auto& gc = h.Get<game::GameController>("GameController");
    gc.GameStart();
    auto& ski = *gc.currentBoat->GetComponent<game::JetSkiController>();
    h.engine().input().SetAxis("Vertical", 1.0F);
    for (int i = 0; i < 60 * 15 && !ski.inAir; ++i) h.Frames(1);
    ASSERT_TRUE(ski.inAir) << "over the ramp";
    if (c.flip) ski.XFlipStunt(1);
    for (int i = 0; i < 60 * 10 && ski.inAir; ++i) h.Frames(1);
    ASSERT_FALSE(ski.inAir) << "landed";
    const engine::Transform& model = ski.MeshBody->transform();
    float deepest = 0.0F;
    for (int i = 0; i < 90; ++i) {
      h.Frames(1);
      deepest = std::min(deepest, model.position().y);
    }
    EXPECT_GT(deepest, -0.2F) << "the hull went under the water";
    h.Seconds(3.0);
    EXPECT_NEAR(model.position().y, ski.transform().position().y, 0.05F) << "back on the body";
  }
}

}  // namespace
