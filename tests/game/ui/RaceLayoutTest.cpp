/*
 * Checks the race HUD's layout at several screen shapes, from very wide to upright: edge elements
 * stay at the edges, panels keep clear of the controls and the end buttons form a row. The fixture
 * sets the resolution, loads the race and then compares rectangles in canvas units, with y running
 * upwards. A separate test follows the touch pads as they appear and disappear with touch input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RaceHarness.h"

namespace {

using Rect = engine::RectTransform::Rect;

// Strict comparisons let neighbours share an edge: one ending at x = 10 and one starting there do
// not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class RaceLayoutTest : public ::testing::TestWithParam<engine::Vec2> {
 protected:
  // The resolution is set before the race loads, and two frames run before positions are read.
  // Limits are taken from the canvas size and not from the pixels, because the two can differ.
  void SetUp() override {
    h.engine().platform().SetResolution(static_cast<int>(GetParam().x),
                                        static_cast<int>(GetParam().y), false);
    h.LoadRealRace();
    h.Frames(2);
    canvas = engine::RectTransform::CanvasSize(GetParam().x, GetParam().y);
  }
  Rect At(const std::string& path) {
    return h.Get<engine::RectTransform>("UI/" + path).CanvasRect();
  }

  test_support::GameHarness h;
  engine::Vec2 canvas;
};

TEST_P(RaceLayoutTest, TheHudReachesTheScreenEdges) {
  const Rect top = At("InGame/TopBar");
  // With y running upwards, the top edge is y plus height, and it has to meet the canvas height.
  EXPECT_FLOAT_EQ(top.y + top.height, canvas.y) << "the top bar along the top";
  EXPECT_FLOAT_EQ(top.x, 0.0F);
  EXPECT_FLOAT_EQ(top.width, canvas.x) << "edge to edge";
  const Rect left = At("InGame/TouchPads/SteerLeft");
  EXPECT_LT(left.x, 40.0F) << "steering in the bottom-left corner";
  EXPECT_LT(left.y, 40.0F);
  const Rect throttle = At("InGame/TouchPads/Throttle");
  // Measured at the pad's right edge, with a wide allowance of 260 units, as the throttle need not
  // sit in the corner itself.
  EXPECT_GT(throttle.x + throttle.width, canvas.x - 260.0F) << "throttle toward the right";
  EXPECT_LT(throttle.y, 40.0F);
  const Rect map = At("InGame/MiniMap");
  EXPECT_GT(map.x + map.width, canvas.x - 40.0F) << "minimap at the top right";
  EXPECT_GT(map.y + map.height, canvas.y - 200.0F);
  const Rect fade = At("FadePanel");
  EXPECT_FLOAT_EQ(fade.width, canvas.x) << "full-screen layers cover the screen";
  EXPECT_FLOAT_EQ(fade.height, canvas.y);
}

// Compares rectangles alone: the test opens neither panel, so an overlap is found without playing
// up to the moment it would show.
TEST_P(RaceLayoutTest, TheBriefAndTheAdviceOverItClearTheControls) {
  for (const char* panel : {"BriefPanel", "RecommendedPanel"}) {
    const Rect brief = At(panel);
    for (const char* control :
         {"InGame/TouchPads/SteerLeft", "InGame/TouchPads/SteerRight", "InGame/TouchPads/Throttle",
          "InGame/FlipButton", "InGame/PauseButton", "InGame/MiniMap", "InGame/TopBar",
          "InGame/HintText", "InGame/HealthBar"}) {
      EXPECT_FALSE(Overlap(brief, At(control))) << panel << " over " << control;
    }
  }
}

TEST_P(RaceLayoutTest, TheEndPanelButtonsMakeAnEvenRowInsideThePanel) {
  const char* row[] = {"RestartButton", "WatchReplayButton", "MenuButton"};
  for (const char* panel : {"LevelCompletePanel", "LevelFailedPanel"}) {
    const Rect box = At(panel);
    const std::string first = std::string(panel) + "/" + row[0] + "/Label";
    // The first button's label sets the size the others must match, so a label shrunk by itself to
    // fit its text would stand out.
    const float size = h.Get<engine::Text>("UI/" + first).fontSize;
    for (std::size_t i = 0; i < std::size(row); ++i) {
      const std::string button = std::string(panel) + "/" + row[i];
      EXPECT_FLOAT_EQ(h.Get<engine::Text>("UI/" + button + "/Label").fontSize, size)
          << button << " set like its neighbours";
      const Rect r = At(button);
      // Containment is checked across the width only.
      EXPECT_TRUE(r.x >= box.x && r.x + r.width <= box.x + box.width) << button << " in the panel";
      if (i > 0) {
        // From the second button on, each is compared with the one before it.
        EXPECT_FALSE(Overlap(r, At(std::string(panel) + "/" + row[i - 1]))) << button;
      }
    }
  }
}

// The shapes are 16:9, 4:3, a very wide 3.2:1, an upright phone and a long phone held sideways.
// Limits tied to a fixed width or height would fail on at least one of them.
INSTANTIATE_TEST_SUITE_P(Screens, RaceLayoutTest,
                         ::testing::Values(engine::Vec2(1024, 576), engine::Vec2(800, 600),
                                           engine::Vec2(1280, 400), engine::Vec2(480, 800),
                                           engine::Vec2(2340, 1080)),
                         [](const auto& test) {
                           return ::test::NumbersName({test.param.x, test.param.y});
                         });

TEST(RacePadsTest, ThePadsShowOnlyWhileThePlayerUsesTouch) {
  test_support::GameHarness h;
  h.LoadRealRace();
  h.Frames(2);
  // Looks the pad up on each call and reads its own active flag, so the result does not depend on
  // whether a parent is hidden.
  const auto shown = [&h] { return h.Object("UI/InGame/TouchPads/Throttle").activeSelf(); };
  EXPECT_FALSE(shown()) << "hidden on the desktop at first";
  h.engine().input().SetUsingTouch(true);
  // The pads follow the input state when a frame runs, not at the moment the state is set.
  h.Frames(1);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(h.Object("UI/InGame/TouchPads/SteerLeft").activeSelf());
  h.engine().input().SetUsingTouch(false);
  h.Frames(1);
  EXPECT_FALSE(shown());
}

}  // namespace
