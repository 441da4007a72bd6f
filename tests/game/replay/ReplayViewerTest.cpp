#include "game/replay/ReplayViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/FrameRenderer.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/jetski/Autopilot.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/replay/RaceStateHash.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayFolder.h"
#include "game/ui/UIController.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/RaceHarness.h"
#include "tests/support/RecordedRace.h"

namespace {

using game::ReplayViewer;
using Control = ReplayViewer::Control;
constexpr double kFrame = 1.0 / 60.0;
// The longest frame of the recording's frame times.
constexpr double kLongestFrame = 0.09;

// Level 1 on the autopilot, recorded once for every test here.
const test_support::RecordedRace& LevelOne() {
  static const test_support::RecordedRace race = test_support::Record(1, 1);
  return race;
}

class ReplayViewerTest : public ::testing::Test {
 protected:
  ReplayViewerTest() : viewer_(h_.engine(), LevelOne().replay) {}

  std::string Hash() {
    return game::RaceStateHash(h_.scene(), *h_.scene().FindObjectOfType<game::GameController>());
  }
  // The hash line the race logs at its end, as the viewer plays it there.
  std::string PlayToTheEnd() {
    engine::LogCapture log;
    if (viewer_.paused()) viewer_.TogglePause();
    for (int i = 0; i < 100000 && !viewer_.paused(); ++i) viewer_.Frame(kFrame);
    return test_support::HashLine(log).value_or("no hash");
  }
  void Key(engine::Key key) {
    h_.engine().input().SetKey(key, true);
    viewer_.Frame(0.0);
    h_.engine().input().SetKey(key, false);
  }
  void Tap(Control control) {
    const float x = 40.0F + 104.0F * static_cast<float>(control) + 52.0F;
    for (auto phase : {engine::PointerEvent::Phase::Down, engine::PointerEvent::Phase::Up}) {
      h_.engine().input().AddPointerEvent({1, phase, {x, 27.0F}});
    }
    viewer_.Frame(0.0);
  }

  test_support::GameHarness h_;
  ReplayViewer viewer_;
};

// A window that keeps the scene's UI as each frame would draw it.
class UiListingWindow final : public engine::FrameRenderer, public engine::Overlay {
 public:
  void Render(engine::Scene& scene) override { ui.Build(scene); }
  Overlay& overlay() override { return *this; }
  void Present() override {}
  void Label(float, float, float, float, std::string_view) override {}
  float Width() const override { return 1024.0F; }
  float Height() const override { return 576.0F; }

  bool Draws(std::string_view path) const {
    return std::any_of(ui.items().begin(), ui.items().end(), [path](const engine::UiItem& item) {
      return item.object->Path().starts_with(path);
    });
  }
  engine::UiDrawList ui;
};

TEST_F(ReplayViewerTest, TheRaceHudsControlsAndHintsStayOffTheReplayWhichRunsAsRecorded) {
  UiListingWindow window;
  h_.engine().SetRenderer(&window);
  viewer_.SeekToFrame(600);
  viewer_.Frame(0.0);
  EXPECT_TRUE(window.Draws("UI/InGame/TimerText")) << "the rest of the HUD shows";
  int shownByTheRace = 0;
  for (const char* part : {"UI/InGame/PauseButton", "UI/InGame/FlipButton", "UI/InGame/HintText",
                           "UI/InGame/StuntHint"}) {
    const engine::GameObject* object = h_.scene().Find(part);
    if (object == nullptr || !object->activeInHierarchy()) continue;
    ++shownByTheRace;
    EXPECT_FALSE(window.Draws(part)) << part;
  }
  EXPECT_GE(shownByTheRace, 2) << "the race keeps its pause button and hint line on";
  EXPECT_EQ(PlayToTheEnd(), LevelOne().hashLine) << "drawn, the replay is still the race";
  h_.engine().SetRenderer(nullptr);
}

TEST_F(ReplayViewerTest, WatchedToTheEndTheReplayIsTheRaceItRecorded) {
  ASSERT_FALSE(LevelOne().hashLine.empty());
  EXPECT_EQ(PlayToTheEnd(), LevelOne().hashLine);
  EXPECT_DOUBLE_EQ(viewer_.time(), viewer_.length());
  ASSERT_NE(viewer_.viewCamera(), nullptr);
  EXPECT_TRUE(viewer_.viewCamera()->showing()) << "the viewer films the race";
}

TEST_F(ReplayViewerTest, AJumpBackAndForwardShowsTheSameMomentAsPlayingThere) {
  viewer_.SeekToFrame(500);
  const std::string at500 = Hash();
  const double seconds = viewer_.time();
  viewer_.JumpBy(ReplayViewer::kJumpSeconds);
  EXPECT_NEAR(viewer_.time(), seconds + 5.0, kLongestFrame / 2);
  viewer_.JumpBy(-ReplayViewer::kJumpSeconds);
  EXPECT_NEAR(viewer_.time(), seconds, kLongestFrame);
  viewer_.SeekToFrame(500);
  EXPECT_EQ(Hash(), at500) << "built again from the start, the race is where it was";
  viewer_.JumpBy(-1000.0);
  EXPECT_EQ(viewer_.frame(), 0U) << "a jump stops at the start";
  EXPECT_EQ(PlayToTheEnd(), LevelOne().hashLine);
  viewer_.JumpBy(ReplayViewer::kJumpSeconds);
  EXPECT_DOUBLE_EQ(viewer_.time(), viewer_.length()) << "and at the end";
}

// The status line reads the race's own clock, from START as the HUD counts, not the recording's
// seconds, which begin with the scene and hold the intro and the brief.
TEST_F(ReplayViewerTest, TheStatusClockCountsTheRaceFromStartAsTheHudDoes) {
  const auto shown = [this] {
    double now = -1.0, total = -1.0;
    EXPECT_EQ(std::sscanf(viewer_.StatusLine().c_str(), "REPLAY %lf / %lf s", &now, &total), 2)
        << viewer_.StatusLine();
    return std::pair(now, total);
  };
  const double finish = LevelOne().replay.run.finishMs / 1000.0;
  EXPECT_DOUBLE_EQ(shown().first, 0.0) << "before START the race has no time";
  EXPECT_NEAR(shown().second, finish, 0.005) << "the whole is the race's time at its end";
  for (const std::size_t frame : {300U, 700U, 1100U}) {
    SCOPED_TRACE(frame);
    viewer_.SeekToFrame(frame);
    const auto& race = *h_.scene().FindObjectOfType<game::GameController>()->CurrentLevel();
    ASSERT_TRUE(race.isStarted);
    EXPECT_NEAR(shown().first, race.RaceTimeMs() / 1000.0, 0.005);
    // The HUD's timer counts whole seconds down from START; each tick comes on the first frame
    // after its second, so it may run a few frames late.
    const std::string left = h_.Get<engine::Text>("UI/InGame/TimerText").text;
    const int seconds = std::stoi(left.substr(6));
    const double byHud = race.TimeToDrop - seconds;
    EXPECT_GE(shown().first, byHud - 0.005) << left;
    EXPECT_LT(shown().first, byHud + 1.25) << left;
  }
  viewer_.SeekToFrame(LevelOne().replay.input.frames.size());
  EXPECT_NEAR(shown().first, finish, 0.005) << "at the end, the time the panel showed";
}

TEST_F(ReplayViewerTest, AStepBackUndoesExactlyOnePhysicsStep) {
  viewer_.SeekToFrame(600);
  viewer_.StepForward();
  const std::uint64_t steps = viewer_.steps();
  const std::string after = Hash();
  viewer_.StepBack();
  EXPECT_EQ(viewer_.steps(), steps - 1);
  EXPECT_TRUE(viewer_.paused());
  const std::string before = Hash();
  EXPECT_NE(before, after);
  viewer_.StepForward();
  EXPECT_EQ(viewer_.steps(), steps);
  EXPECT_EQ(Hash(), after);
}

TEST_F(ReplayViewerTest, SlowMotionRunsAQuarterOfTheRecordingInRealTime) {
  viewer_.ChangeSpeed(-2);
  ASSERT_EQ(viewer_.speed(), 0.25F);
  EXPECT_NE(viewer_.StatusLine().find("0.25x   PLAYING   CHASE CAMERA"), std::string::npos)
      << viewer_.StatusLine();
  for (int i = 0; i < 240; ++i) viewer_.Frame(kFrame);  // 4 s
  EXPECT_NEAR(viewer_.time(), 1.0, kLongestFrame);
  viewer_.ChangeSpeed(10);
  EXPECT_EQ(viewer_.speed(), 4.0F);
  for (int i = 0; i < 60; ++i) viewer_.Frame(kFrame);
  EXPECT_NEAR(viewer_.time(), 5.0, kLongestFrame);
  viewer_.TogglePause();
  const double held = viewer_.time();
  for (int i = 0; i < 60; ++i) viewer_.Frame(kFrame);
  EXPECT_EQ(viewer_.time(), held) << "paused, the picture holds";
}

// A window that keeps where the player's jet ski and the viewer's camera were drawn.
class PoseWindow final : public engine::FrameRenderer, public engine::Overlay {
 public:
  explicit PoseWindow(const ReplayViewer& viewer) : viewer_(viewer) {}
  void Render(engine::Scene& scene) override {
    const auto* race = scene.FindObjectOfType<game::GameController>();
    ski.push_back(race->currentBoat->transform().position());
    model.push_back(race->CurrentJetSki()->MeshBody->transform().position());
    lens.push_back(viewer_.viewCamera()->transform().position());
  }
  Overlay& overlay() override { return *this; }
  void Present() override {}
  void Label(float, float, float, float, std::string_view) override {}
  float Width() const override { return 1024.0F; }
  float Height() const override { return 576.0F; }

  std::vector<engine::Vec3> ski, model, lens;

 private:
  const ReplayViewer& viewer_;
};

// How far each drawn picture moved from the one before.
std::vector<float> Moves(const std::vector<engine::Vec3>& drawn) {
  std::vector<float> moves;
  for (std::size_t i = 1; i < drawn.size(); ++i)
    moves.push_back(glm::distance(drawn[i], drawn[i - 1]));
  return moves;
}

// Slow motion draws every real frame between the two physics steps around the shown moment, so
// the jet ski, its rider and the camera glide instead of holding for four frames and jumping;
// the drawing changes nothing in the replayed race.
TEST_F(ReplayViewerTest, SlowMotionGlidesBetweenPhysicsStepsAndLeavesTheRaceAsRecorded) {
  PoseWindow window(viewer_);
  h_.engine().SetRenderer(&window);
  viewer_.SeekToFrame(700);  // at speed on the course
  viewer_.ChangeSpeed(-2);
  for (int i = 0; i < 120; ++i) viewer_.Frame(kFrame);
  for (const auto* drawn : {&window.ski, &window.model, &window.lens}) {
    const std::vector<float> moves = Moves(*drawn);
    const auto [least, most] = std::minmax_element(moves.begin(), moves.end());
    // At 0.25x and 60 frames a second a 50 Hz step lasts 4.8 frames.
    EXPECT_GT(*least, 0.0F) << "no picture holds while the race moves";
    EXPECT_LT(*most, 1.5F * *least) << "no picture jumps";
  }
  // Paused, the picture is the race's own state, which step and hash tests see.
  viewer_.TogglePause();
  viewer_.Frame(kFrame);
  const auto* race = h_.scene().FindObjectOfType<game::GameController>();
  EXPECT_EQ(window.ski.back(), race->currentBoat->transform().position());
  viewer_.TogglePause();
  EXPECT_EQ(PlayToTheEnd(), LevelOne().hashLine) << "drawn in slow motion, still the race";
  h_.engine().SetRenderer(nullptr);
}

TEST_F(ReplayViewerTest, KeysGamepadAndTouchReachEveryControl) {
  // Keys (the gamepad's buttons arrive as Return, Escape, Space and the arrows).
  Key(engine::Key::Space);
  EXPECT_TRUE(viewer_.paused());
  Key(engine::Key::Plus);
  EXPECT_EQ(viewer_.speed(), 2.0F);
  Key(engine::Key::Minus);
  Key(engine::Key::Minus);
  EXPECT_EQ(viewer_.speed(), 0.5F);
  Key(engine::Key::Up);
  EXPECT_NEAR(viewer_.time(), 5.0, kLongestFrame / 2);
  Key(engine::Key::Down);
  EXPECT_EQ(viewer_.frame(), 0U);
  Key(engine::Key::D);
  EXPECT_EQ(viewer_.steps(), 1U);
  Key(engine::Key::A);
  EXPECT_EQ(viewer_.steps(), 0U);
  Key(engine::Key::Tab);
  EXPECT_EQ(viewer_.camera(), ReplayViewer::CameraMode::Side);
  // The gamepad's d-pad moves the focus along the bar and its south button presses.
  Key(engine::Key::Right);  // from PLAY to STEP >|
  Key(engine::Key::Right);  // 5 s >>
  Key(engine::Key::Return);
  EXPECT_NEAR(viewer_.time(), 5.0, kLongestFrame / 2);
  for (int i = 0; i < 3; ++i) Key(engine::Key::Right);  // CAMERA
  Key(engine::Key::Return);
  EXPECT_EQ(viewer_.camera(), ReplayViewer::CameraMode::Free);

  // Touch: each control of the bar by a tap.
  Tap(Control::Rewind);
  EXPECT_EQ(viewer_.frame(), 0U);
  Tap(Control::StepForward);
  EXPECT_EQ(viewer_.steps(), 1U);
  Tap(Control::StepBack);
  EXPECT_EQ(viewer_.steps(), 0U);
  Tap(Control::Forward);
  EXPECT_NEAR(viewer_.time(), 5.0, kLongestFrame / 2);
  Tap(Control::Faster);
  EXPECT_EQ(viewer_.speed(), 1.0F);
  Tap(Control::Slower);
  EXPECT_EQ(viewer_.speed(), 0.5F);
  Tap(Control::Camera);
  EXPECT_EQ(viewer_.camera(), ReplayViewer::CameraMode::Chase);
  Tap(Control::PlayPause);
  EXPECT_FALSE(viewer_.paused());
  Tap(Control::Exit);
  EXPECT_TRUE(viewer_.closed());
}

// The free camera turns on WASD and the arrows, so the speed keys are keys of their own.
TEST_F(ReplayViewerTest, TheSpeedKeysWorkWithEveryCameraAndNoCameraKeyChangesTheSpeed) {
  for (const auto camera : {ReplayViewer::CameraMode::Chase, ReplayViewer::CameraMode::Side,
                            ReplayViewer::CameraMode::Free}) {
    SCOPED_TRACE(static_cast<int>(camera));
    ASSERT_EQ(viewer_.camera(), camera);
    Key(engine::Key::Plus);
    EXPECT_EQ(viewer_.speed(), 2.0F);
    Key(engine::Key::Minus);
    Key(engine::Key::Minus);
    EXPECT_EQ(viewer_.speed(), 0.5F);
    Key(engine::Key::Plus);
    for (const engine::Key turn : {engine::Key::W, engine::Key::S}) Key(turn);
    EXPECT_EQ(viewer_.speed(), 1.0F);
    Key(engine::Key::Tab);
  }
}

// A window of a given shape in screen units that keeps the labels drawn on it.
class WindowOfShape final : public engine::FrameRenderer, public engine::Overlay {
 public:
  WindowOfShape(float width, float height) : width_(width), height_(height) {}
  struct Drawn {
    float x, y, width, height;
    std::string text;
  };
  void Render(engine::Scene&) override { labels.clear(); }
  Overlay& overlay() override { return *this; }
  void Present() override {}
  void Label(float x, float y, float width, float height, std::string_view text) override {
    labels.push_back({x, y, width, height, std::string(text)});
  }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  // The centre of the label that reads `text`, as the windowing system reports a tap there.
  std::optional<engine::Vec2> CentreOf(std::string_view text) const {
    for (const Drawn& label : labels) {
      if (label.text.find(text) != std::string::npos) {
        return engine::Vec2(label.x + label.width / 2, label.y + label.height / 2);
      }
    }
    return std::nullopt;
  }
  std::vector<Drawn> labels;

 private:
  float width_, height_;
};

TEST_F(ReplayViewerTest, ATapOnAControlAsDrawnPressesItOnAnyWindowShape) {
  struct Shape {
    const char* name;
    float width, height;
  };
  for (const Shape shape : {Shape{"16:9", 1024, 576}, Shape{"4:3", 1024, 768},
                            Shape{"tall phone", 390, 844}, Shape{"wide phone", 2340, 1080}}) {
    SCOPED_TRACE(shape.name);
    WindowOfShape window(shape.width, shape.height);
    h_.engine().SetRenderer(&window);
    const engine::CanvasViewport viewport = engine::CanvasViewport::Fit(shape.width, shape.height);
    const auto tapOn = [&](std::string_view label) {
      viewer_.Frame(0.0);
      const std::optional<engine::Vec2> at = window.CentreOf(label);
      ASSERT_TRUE(at.has_value()) << label << " is drawn";
      EXPECT_GE(at->y, 0.0F);
      EXPECT_LE(at->y, shape.height) << label << " is on the screen";
      for (auto phase : {engine::PointerEvent::Phase::Down, engine::PointerEvent::Phase::Up}) {
        h_.engine().input().AddPointerEvent({1, phase, viewport.WindowToCanvas(*at)});
      }
      viewer_.Frame(0.0);
    };
    const float speed = viewer_.speed();
    tapOn("FASTER");
    EXPECT_EQ(viewer_.speed(), speed * 2.0F);
    tapOn("SLOWER");
    EXPECT_EQ(viewer_.speed(), speed);
    const bool paused = viewer_.paused();
    tapOn(paused ? "PLAY" : "PAUSE");
    EXPECT_NE(viewer_.paused(), paused);
    h_.engine().SetRenderer(nullptr);
  }
}

// The best run kept now may be the replayed race itself, and the one it raced against is not
// kept: a replay shows neither a ghost nor split times.
TEST(ReplayViewerBestRunTest, AReplayRidesWithoutTheGhostOrSplitsOfTheBestRunKeptSince) {
  const test_support::TempDir data;
  ASSERT_TRUE(game::ReplayFile::Save(game::BestReplayPath(data.Path(), 1), LevelOne().replay));
  test_support::GameHarness h(data.Path());
  ReplayViewer viewer(h.engine(), LevelOne().replay);
  bool ghost = false, split = false;
  for (int i = 0; i < 100000 && !viewer.paused(); ++i) {
    viewer.Frame(kFrame);
    ghost = ghost || h.Object("Ghost").activeInHierarchy();
    split = split || h.Object("UI/InGame/Split").activeInHierarchy();
  }
  EXPECT_DOUBLE_EQ(viewer.time(), viewer.length());
  EXPECT_FALSE(ghost);
  EXPECT_FALSE(split);
}

// Every line of the panel as it reads, keyed by object path.
std::map<std::string, std::string> PanelLines(engine::Scene& scene, const std::string& panel) {
  std::map<std::string, std::string> lines;
  for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
    const std::string path = text->gameObject().Path();
    if (path.starts_with(panel + "/")) lines[path] = text->text;
  }
  return lines;
}

// EXIT goes back to the end panel the player came from, as it read, with the focus on WATCH
// REPLAY; its buttons work from there and nothing is paid twice.
TEST(ReplayViewerReturnTest, ExitGoesBackToTheEndPanelAsItWasAndItsButtonsWork) {
  struct Case {
    const char* name;
    bool win;
    bool toTheEnd;  // watched until the picture holds at the end, else left on the way
    int presses;    // Right presses along the bar before Return; -1: Escape
    const char* then;
    int sceneAfter;
  };
  // From PLAY the sixth step right is EXIT.
  for (const Case c :
       {Case{"win, Escape on the way, RESTART", true, false, -1, "RestartButton", 1},
        Case{"win, Return on EXIT at the end, MENU", true, true, 6, "MenuButton", 0},
        Case{"loss, Escape at the end, RESTART", false, true, -1, "RestartButton", 1},
        Case{"loss, Return on EXIT on the way, MENU", false, false, 6, "MenuButton", 0}}) {
    SCOPED_TRACE(c.name);
    const test_support::TempDir data;
    test_support::GameHarness h(data.Path());
    h.progress().SetLevelNo(1);
    h.LoadRealRace();
    h.Seconds(test_support::kBriefSeconds);
    h.Get<engine::Button>("UI/BriefPanel/StartButton").Click();
    auto* gc = h.scene().FindObjectOfType<game::GameController>();
    if (c.win) gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
    for (int i = 0; i < 60 * 60 && !gc->isCompleted() && !gc->isFailed(); ++i) h.Frames(1);
    ASSERT_EQ(gc->isCompleted(), c.win);
    h.Seconds(3.5);  // the panel is open
    const std::string panel = c.win ? "UI/LevelCompletePanel" : "UI/LevelFailedPanel";
    const auto lines = PanelLines(h.scene(), panel);
    const bool next = h.Object("UI/LevelCompletePanel/NextLevelButton").activeSelf();
    const int coins = h.progress().EarnedCoins();
    ASSERT_EQ(coins, c.win ? 200 : 0);
    const bool banner = h.ads().BannerVisible();
    const int adverts = h.ads().InterstitialsShown();
    ASSERT_FALSE(lines.at(panel + (c.win ? "/BestTime" : "/FailedText")).empty());

    h.Get<engine::Button>(panel + "/WatchReplayButton").Click();
    std::optional<game::ReplayViewerRequest> request = game::TakeReplayViewerRequest();
    ASSERT_TRUE(request.has_value());
    ReplayViewer viewer(h.engine(), std::move(request->replay), std::move(request->panel));
    for (int i = 0; i < (c.toTheEnd ? 100000 : 120) && !viewer.paused(); ++i) {
      viewer.Frame(kFrame);
    }
    const auto key = [&](engine::Key k) {
      h.engine().input().SetKey(k, true);
      viewer.Frame(kFrame);
      h.engine().input().SetKey(k, false);
    };
    for (int i = 0; i < c.presses; ++i) key(engine::Key::Right);
    if (c.presses < 0) {
      // A rewind in the same frame comes too late: the scene is the race's again.
      h.engine().input().SetKey(engine::Key::Down, true);
      key(engine::Key::Escape);
      h.engine().input().SetKey(engine::Key::Down, false);
    } else {
      key(engine::Key::Return);
    }
    ASSERT_TRUE(viewer.closed());
    ASSERT_TRUE(viewer.backOnEndPanel());

    h.Seconds(1.0);
    const auto* animation = h.Object(panel).GetComponent<engine::PanelAnimation>();
    EXPECT_TRUE(h.Object(panel).activeInHierarchy() && animation->isOpen());
    EXPECT_EQ(PanelLines(h.scene(), panel), lines) << "time, coins, best time as they read";
    EXPECT_EQ(h.Object("UI/LevelCompletePanel/NextLevelButton").activeSelf(), next);
    EXPECT_FALSE(h.Object("UI/InGame").activeSelf());
    EXPECT_EQ(engine::Button::Focused(), &h.Get<engine::Button>(panel + "/WatchReplayButton"));
    EXPECT_FALSE(h.Get<game::UIController>("UI").leaving()) << "the closing press went no further";
    EXPECT_FALSE(game::TakeReplayViewerRequest().has_value()) << "nor to WATCH REPLAY";
    EXPECT_EQ(h.progress().EarnedCoins(), coins) << "the replayed race pays nothing";
    EXPECT_EQ(h.ads().BannerVisible(), banner) << "the banner as the panel had it";
    EXPECT_EQ(h.ads().InterstitialsShown(), adverts) << "the advert was seen already";
    EXPECT_EQ(h.scene().Find("ReplayCamera"), nullptr);

    h.Get<engine::Button>(panel + "/" + c.then).Click();
    h.Seconds(2.5);
    EXPECT_EQ(h.scene().buildIndex(), c.sceneAfter);
    EXPECT_EQ(h.progress().EarnedCoins(), coins);
  }
}

TEST_F(ReplayViewerTest, EscapeClosesTheViewer) {
  Key(engine::Key::Escape);
  EXPECT_TRUE(viewer_.closed());
}

}  // namespace
