/*
 * Checks the dial that shows a jet ski's pitch during a jump: when it is visible, how far its bar
 * turns and which colour it takes. Most tests load a race, set the attitude and flags directly and
 * call the guide's LateUpdate by hand, so physics cannot disturb the numbers. The scripted flip is
 * the exception: it runs real frames, because the turning itself is what is checked.
 */
#include "game/ui/LandingGuide.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "tests/support/RaceHarness.h"

namespace {

class LandingGuideTest : public ::testing::Test {
 protected:
  // The boat is saved before the fixture loads, and both pointers are fetched afterwards. Calling
  // this again replaces them, as they belong to the scene loaded last.
  void Race(int jetSki) {
    h.progress().SetSelectedBoat(jetSki);
    h.LoadRaceFixture();
    h.Frames(2);
    guide = &h.Get<game::LandingGuide>("UI/InGame/LandingGuide");
    jetSki_ = h.Get<game::GameController>("GameController").CurrentJetSki();
  }
  // The guide reads the jet ski as it is; no frame runs, so nothing else moves it.
  void Show(bool inAir, engine::Vec3 attitude) {
    jetSki_->inAir = inAir;
    jetSki_->_cacheTransform->SetEulerAngles(attitude);
    guide->LateUpdate();
  }
  bool Shown() const { return guide->dial->activeSelf(); }

  test_support::GameHarness h;
  game::LandingGuide* guide = nullptr;
  game::JetSkiController* jetSki_ = nullptr;
};

TEST_F(LandingGuideTest, ShowsThePitchAgainstTheSafeWindowInTheAir) {
  Race(3);
  struct Case {
    engine::Vec3 attitude;  // pitch (nose down), yaw, roll
    bool safe;
    float turn;  // the bar, counter-clockwise, nose to the right
  };
  // The bar turns by the negated pitch, so 50 nose down gives -50, and yaw has no effect. A pitch
  // of 50 is safe and -60 is not; a roll of 50 is safe and 60 is not. A roll of 180 with no pitch
  // shows as half a turn.
  for (const Case c : {Case{{0, 0, 0}, true, 0.0F}, Case{{50, 120, 0}, true, -50.0F},
                       Case{{-30, 300, 0}, true, 30.0F}, Case{{-60, 0, 0}, false, 60.0F},
                       Case{{70, 45, 0}, false, -70.0F}, Case{{20, 0, 50}, true, -20.0F},
                       Case{{20, 0, 60}, false, -20.0F}, Case{{0, 0, 180}, false, 180.0F}}) {
    Show(true, c.attitude);
    ASSERT_TRUE(Shown());
    const engine::Color expected = c.safe ? guide->safeColor : guide->unsafeColor;
    EXPECT_EQ(guide->pitchBar->color, expected) << c.attitude.x << ", roll " << c.attitude.z;
    EXPECT_EQ(guide->nose->color, expected);
    // Compared as an angle difference, so that 180 and -180 count as the same position.
    EXPECT_NEAR(engine::DeltaAngle(guide->pitchBar->rotation, c.turn), 0.0F, 0.5F)
        << "pitch " << c.attitude.x;
  }
}

TEST_F(LandingGuideTest, FollowsAFullFlipAllTheWayRound) {
  Race(3);
  // Adds up the signed change of each step, since the final angle alone cannot tell a full turn
  // from none: 36 steps of 10 degrees make 360.
  float previous = 0.0F, turned = 0.0F;
  for (int step = 1; step <= 36; ++step) {
    const float pitch = -10.0F * static_cast<float>(step);  // nose up, over the top, round
    jetSki_->inAir = true;
    // Yaw and pitch are combined as quaternions, which carries the pitch smoothly past 90 degrees,
    // where Euler angles become ambiguous.
    jetSki_->_cacheTransform->SetRotation(engine::EulerToQuat({0.0F, 30.0F, 0.0F}) *
                                          engine::EulerToQuat({pitch, 0.0F, 0.0F}));
    guide->LateUpdate();
    turned += engine::DeltaAngle(previous, guide->pitchBar->rotation);
    previous = guide->pitchBar->rotation;
  }
  EXPECT_NEAR(turned, 360.0F, 0.5F) << "one turn of the bar for one flip";
}

// The scripted flip turns the jet ski's model, not its body: the dial shows what the player
// sees, so it turns with the model every frame of the flip.
TEST_F(LandingGuideTest, TurnsWithAScriptedFlipEveryFrame) {
  Race(2);
  h.Get<game::GameController>("GameController").GameStart();
  // Lifted clear of the water so that the next frame finds the jet ski in the air, which the
  // assertion confirms before the flip starts.
  jetSki_->transform().SetPosition({0.0F, 6.0F, 0.0F});
  h.Frames(1);
  ASSERT_TRUE(jetSki_->inAir);
  jetSki_->XFlipStunt(1);
  float previous = guide->pitchBar->rotation;
  for (int frame = 1; frame <= 20; ++frame) {
    h.Frames(1);
    ASSERT_TRUE(Shown());
    // The absolute value leaves the direction open; what counts is that no frame of the twenty
    // stands still.
    EXPECT_GT(std::abs(engine::DeltaAngle(previous, guide->pitchBar->rotation)), 2.0F)
        << "frame " << frame << " of the flip";
    previous = guide->pitchBar->rotation;
  }
}

TEST_F(LandingGuideTest, HiddenOnTheWaterOnARampAndOnJetSkisWithoutTheFlipButton) {
  Race(2);
  Show(false, {0, 0, 0});
  EXPECT_FALSE(Shown()) << "on the water";
  // The ramp flag has to win even though inAir is set as well.
  jetSki_->isRamp = true;
  Show(true, {-30, 0, 0});
  EXPECT_FALSE(Shown()) << "riding up a ramp";
  jetSki_->isRamp = false;
  Show(true, {0, 0, 0});
  EXPECT_TRUE(Shown()) << "the stunt jet ski in the air";
  h.progress().SetSelectedBoat(1);
  // Loads a second race on the same harness, so guide and jetSki_ now refer to the new scene.
  Race(1);
  Show(true, {0, 0, 0});
  EXPECT_FALSE(Shown()) << "no flip button";
}

}  // namespace
