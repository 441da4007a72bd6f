#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameRenderer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/menu/FpsDisplay.h"
#include "game/menu/HintLoading.h"
#include "tests/support/RaceHarness.h"

namespace {

using test_support::GameHarness;

class HintLoadingTest : public ::testing::Test {
 protected:
  // A loading screen with the tips, shown (and so started) at once.
  game::hintLoading& Screen(std::vector<std::string> tips, bool linear, int start = 0) {
    engine::Scene& scene = h.engine().CreateEmptyScene();
    engine::GameObject& screen = scene.CreateObject("Loading");
    screen.SetActive(false);
    engine::GameObject& label = scene.CreateObject("Hint", &screen);
    text_ = &label.AddComponent<engine::Text>();
    text_->text = "first";
    auto& hints = screen.AddComponent<game::hintLoading>();
    hints.hints = std::move(tips);
    hints.hint_text = &label;
    hints.isLinear = linear;
    hints.hintsIndex = start;
    screen.SetActive(true);
    return hints;
  }
  // The texts shown at the end of each of the next passes.
  std::vector<std::string> Passes(int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      h.Seconds(game::hintLoading::kSecondsPerTip);
      shown.push_back(text_->text);
    }
    return shown;
  }

  GameHarness h;
  engine::Text* text_ = nullptr;
};

TEST_F(HintLoadingTest, LinearTipsGoInOrderWithOneStandingPassAtTheEnd) {
  Screen({"t0", "t1", "t2"}, true);
  h.Seconds(2.9);
  EXPECT_EQ(text_->text, "first");
  EXPECT_EQ(Passes(7), (std::vector<std::string>{"t1", "t2", "t2", "t0", "t1", "t2", "t2"}));
}

TEST_F(HintLoadingTest, AStartBeyondTheListCountsAsItsEnd) {
  game::hintLoading& hints = Screen({"t0", "t1"}, true, 7);
  EXPECT_EQ(Passes(2), (std::vector<std::string>{"first", "t0"}));
  EXPECT_EQ(hints.hintsIndex, 1);
}

TEST_F(HintLoadingTest, AnEmptyListShowsNothingAndKeepsCycling) {
  for (const bool linear : {false, true}) {
    game::hintLoading& hints = Screen({}, linear);
    EXPECT_EQ(Passes(3), (std::vector<std::string>{"first", "first", "first"}));
    EXPECT_EQ(hints.hintsIndex, linear ? 0 : -1);
    EXPECT_TRUE(hints.IsRoutineRunning("ShowHints"));
  }
}

TEST_F(HintLoadingTest, RandomTipsComeFromTheList) {
  const std::vector<std::string> tips = {"a", "b", "c", "d"};
  game::hintLoading& hints = Screen(tips, false);
  for (const std::string& shown : Passes(12)) {
    EXPECT_NE(std::find(tips.begin(), tips.end(), shown), tips.end()) << shown;
  }
  EXPECT_GE(hints.hintsIndex, 0);
  EXPECT_LT(hints.hintsIndex, 4);
}

TEST_F(HintLoadingTest, TipsTurnInRealTimeWhileTheGameStandsStill) {
  h.engine().SetTimeScale(0.0);
  Screen({"t0", "t1", "t2"}, true);
  h.Seconds(2.9);
  EXPECT_EQ(text_->text, "first");
  h.engine().SetTimeScale(1.0);
  h.Seconds(0.15);
  EXPECT_EQ(text_->text, "t1");
  // That pass began at time scale 1: its scaled wait stalls while the game stands still.
  h.engine().SetTimeScale(0.0);
  h.Seconds(5.0);
  EXPECT_EQ(text_->text, "t1");
  h.engine().SetTimeScale(1.0);
  h.Seconds(2.85);
  EXPECT_EQ(text_->text, "t1");
  h.Seconds(0.1);
  EXPECT_EQ(text_->text, "t2");
}

// Records the labels drawn by the overlay.
class LabelRecorder : public engine::Overlay {
 public:
  struct Label {
    float x, y, width, height;
    std::string text;
  };
  void Label(float x, float y, float width, float height, std::string_view text) override {
    labels.push_back({x, y, width, height, std::string(text)});
  }
  float Width() const override { return 1024.0F; }
  float Height() const override { return 576.0F; }
  std::vector<struct Label> labels;
};

class FpsDisplayTest : public ::testing::Test {
 protected:
  void TearDown() override { game::FpsDisplay::shown = false; }
  game::FpsDisplay& Display() {
    engine::Scene& scene = h.engine().CreateEmptyScene();
    return scene.CreateObject("Fps").AddComponent<game::FpsDisplay>();
  }
  GameHarness h;
};

TEST_F(FpsDisplayTest, DrawsAStripAlongTheBottomOnlyWhileShown) {
  game::FpsDisplay& fps = Display();
  LabelRecorder overlay;
  fps.OnGUI(overlay);
  EXPECT_TRUE(overlay.labels.empty());
  fps.ToggleShown();
  fps.OnGUI(overlay);
  ASSERT_EQ(overlay.labels.size(), 1u);
  // A 576-pixel-high screen: 57 pixels (integer division), from y 519, as wide as the screen.
  const auto& label = overlay.labels[0];
  EXPECT_EQ(label.x, 0.0F);
  EXPECT_EQ(label.y, 519.0F);
  EXPECT_EQ(label.width, 1024.0F);
  EXPECT_EQ(label.height, 57.0F);
  EXPECT_EQ(label.text, "FPS:0");
}

TEST_F(FpsDisplayTest, FirstWindowRunsFromTheStartThenTrueRates) {
  h.Seconds(1.5);  // the application has run a while before the display appears
  game::FpsDisplay& fps = Display();
  h.Frames(1);
  EXPECT_EQ(fps.fpsValue(), 0);  // 1 frame in 1.5 s
  h.Frames(12);
  // 12 frames in 0.2 s, give or take the rounding of the summed frame times.
  EXPECT_GE(fps.fpsValue(), 59);
  EXPECT_LE(fps.fpsValue(), 60);
}

TEST_F(FpsDisplayTest, MeasurementStallsWhileTheGameStandsStill) {
  game::FpsDisplay& fps = Display();
  h.Frames(13);
  ASSERT_EQ(fps.fpsValue(), 60);
  h.engine().SetTimeScale(0.0);
  h.Frames(30);
  EXPECT_EQ(fps.fpsValue(), 60);
  h.engine().SetTimeScale(1.0);
  h.Frames(12);
  // The first value after the pause counts the frames drawn during it: 42 frames in 0.2 s.
  EXPECT_EQ(fps.fpsValue(), 210);
}

}  // namespace
