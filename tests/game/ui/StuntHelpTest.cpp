/*
 * Checks the texts that tell a player how to do the stunts a level still asks for. The wording is
 * first tested on its own, from hand-made situations, and then in a loaded race, where the brief,
 * the flip button and the hint must agree with the jet ski, the input device and the stunts left.
 * The race tests change the state directly, run a frame and read the texts back.
 */
#include "game/ui/StuntHelp.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

using Situation = game::StuntHelp::Situation;

TEST(StuntHelp, NamesTheControlOfTheJetSkiAndTheDeviceAndEndsWithTheStunts) {
  struct Case {
    Situation s;
    const char* hint;
  };
  // In order, the values are the stunts left, whether the jet ski can flip, whether it flips by
  // pitching, whether touch is in use and whether the last gate is next.
  const Situation flipKeys{1, true, false, false, false};
  // A copy that differs in touch alone, so the two hints may differ only in naming the control:
  // SPACE or FLIP.
  Situation flipTouch = flipKeys;
  flipTouch.touch = true;
  const Situation pitchKeys{2, true, true, false, false};
  Situation pitchTouchLast = pitchKeys;
  pitchTouchLast.touch = true;
  pitchTouchLast.lastGateNext = true;
  const Situation noFlip{1, false, false, false, true};
  Situation done = flipKeys;
  // With no stunts left the hint is empty, whatever the other values say.
  done.stuntsLeft = 0;
  for (const Case& c : {
           Case{flipKeys, "1 stunt to go: full throttle off a ramp, press SPACE in the air"},
           Case{flipTouch, "1 stunt to go: full throttle off a ramp, tap FLIP in the air"},
           Case{pitchKeys,
                "2 stunts to go: off a ramp, hold LEFT or RIGHT to pitch a full flip, land level"},
           Case{pitchTouchLast,
                "2 stunts to go before the last gate: off a ramp, hold < or > to "
                "pitch a full flip, land level"},
           Case{noFlip,
                "1 stunt to go before the last gate: this jet ski cannot flip; jet skis 2 "
                "and 3 can"},
           Case{done, ""},
       }) {
    EXPECT_EQ(game::StuntHelp::Hint(c.s), c.hint);
  }
  EXPECT_EQ(game::StuntHelp::BriefLine(0, true, false), "") << "a level without stunts";
  // Looks for the key word alone, so the rest of the brief's sentence can be reworded without
  // breaking the test.
  EXPECT_NE(game::StuntHelp::BriefLine(2, true, false).find("SPACE"), std::string::npos);
  EXPECT_NE(game::StuntHelp::BriefLine(2, true, true).find("pitch"), std::string::npos);
}

class StuntHelpRaceTest : public ::testing::Test {
 protected:
  void Race(int jetSki) {
    h.progress().SetLevelNo(2);  // two stunts, one gate
    h.progress().SetSelectedBoat(jetSki);
    h.LoadRaceFixture();
    h.Frames(2);
  }
  // Looked up by path on each call, so it also works after a second race is loaded.
  std::string Text(const std::string& path) { return h.Get<engine::Text>(path).text; }
  // Takes hidden parents into account, so an element inside a hidden panel counts as inactive.
  bool Active(const std::string& path) { return h.Object(path).activeInHierarchy(); }

  test_support::GameHarness h;
};

TEST_F(StuntHelpRaceTest, TheBriefTheFlipButtonAndTheHintSayTheKeyUntilTheStuntsAreDone) {
  Race(2);
  EXPECT_NE(Text("UI/BriefPanel/BriefText").find("Flip: press SPACE (pad X) or tap FLIP"),
            std::string::npos)
      << Text("UI/BriefPanel/BriefText");
  h.Frames(2);
  // The first and last occurrence coincide only when the line is there once. That it is there at
  // all was checked above; the extra frames would reveal text appended on each update.
  EXPECT_EQ(Text("UI/BriefPanel/BriefText").find("Flip:"),
            Text("UI/BriefPanel/BriefText").rfind("Flip:"))
      << "written once";
  EXPECT_TRUE(Active("UI/InGame/FlipButton/Key"));
  // The level has a single gate, so the warning about the last gate applies from the start.
  EXPECT_EQ(
      Text("UI/InGame/StuntHint"),
      "2 stunts to go before the last gate: full throttle off a ramp, press SPACE in the air");

  h.engine().input().SetUsingTouch(true);
  h.Frames(1);
  EXPECT_FALSE(Active("UI/InGame/FlipButton/Key")) << "on touch the button is the control";
  EXPECT_NE(Text("UI/InGame/StuntHint").find("tap FLIP"), std::string::npos);

  // Stunts are reported straight to the level, which saves performing real jumps.
  game::LevelManager& level = *h.Get<game::GameController>("GameController").CurrentLevel();
  level.StuntDone();
  h.Frames(1);
  // Takes the 13 characters of the expected text, enough to see the count drop and the plural go.
  EXPECT_EQ(Text("UI/InGame/StuntHint").substr(0, 13), "1 stunt to go");
  level.StuntDone();
  h.Frames(1);
  EXPECT_FALSE(Active("UI/InGame/StuntHint")) << "gone once the stunts are done";
  EXPECT_EQ(Text("UI/InGame/HintText"), "Last checkpoint ahead!") << "no stunt question left";
}

TEST_F(StuntHelpRaceTest, JetSkiThreeIsToldToPitchAndJetSkiOneThatItCannotFlip) {
  Race(3);
  EXPECT_NE(Text("UI/InGame/StuntHint").find("hold LEFT or RIGHT to pitch"), std::string::npos);
  EXPECT_NE(Text("UI/BriefPanel/BriefText").find("to pitch round"), std::string::npos);
  // Reloads the fixture with another jet ski; the text read next comes from the new scene.
  Race(1);
  EXPECT_NE(Text("UI/InGame/StuntHint").find("cannot flip"), std::string::npos);
}

}  // namespace
