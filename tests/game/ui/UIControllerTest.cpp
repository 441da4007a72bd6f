/*
 * Checks the race's screens and how they follow one another: the fade and brief at the start,
 * pausing, the end panels, and leaving for another race or the menu. Each test drives the
 * controller, the buttons or the keys, lets time pass and then looks at panels, time scale, ads
 * and captured log lines. Several steps are delayed, so many checks come in pairs just before and
 * just after the expected moment. Repeated input is a recurring theme, because pausing toggles its
 * panel and leaving a race takes a while to finish.
 */
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/menu/MainMenuController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

using test_support::GameHarness;

class UIControllerTest : public ::testing::Test {
 protected:
  // The return flag outlives scenes, so each test starts and leaves it cleared.
  void SetUp() override {
    game::MainMenuController::isLS = false;
    h.ads().StartUp(engine::AdPersonalisation::NonPersonalised);  // the menu's boot screen starts
                                                                  // it in the game
    h.LoadRaceFixture();
    h.Frames(1);
  }
  void TearDown() override { game::MainMenuController::isLS = false; }
  game::UIController& ui() { return h.Get<game::UIController>("UI"); }
  engine::PanelAnimation& Panel(const std::string& path) {
    return h.Get<engine::PanelAnimation>(path);
  }

  // Declared before the harness so that it records from the harness's construction on and is
  // destroyed after it.
  engine::LogCapture log;
  GameHarness h;
};

// The fade lasts about half a second and the brief opens about a second later: it is still closed
// at 1.45 seconds and open at 1.55. That is why later tests wait two seconds to be on the brief.
TEST_F(UIControllerTest, IntroFadesInThenOpensTheBrief) {
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, " banner"));
  EXPECT_TRUE(h.ads().BannerVisible());
  EXPECT_TRUE(Panel("UI/FadePanel").isOpen());
  h.Seconds(0.45);
  EXPECT_TRUE(Panel("UI/FadePanel").isOpen());
  h.Seconds(0.1);
  EXPECT_FALSE(Panel("UI/FadePanel").isOpen());
  h.Seconds(0.9);
  EXPECT_FALSE(h.Object("UI/BriefPanel").activeSelf());
  h.Seconds(0.1);
  EXPECT_TRUE(Panel("UI/BriefPanel").isOpen());
}

// The ad lines are notes of what the UI asked of the ad service, not faults a player should see.
TEST_F(UIControllerTest, AdLinesOfAWholeRaceAreNotErrors) {
  h.Seconds(2.0);
  ui().GamePause(true);
  ui().GamePause(false);
  h.Get<game::GameController>("GameController").LevelComplete();
  // Long enough for the end panel, after about two seconds, and for the interstitial that follows
  // it within another second.
  h.Seconds(3.5);
  ui().RestartLevel();
  h.Seconds(1.1);
  // The leading blanks are part of the logged text: the line with one blank is checked after
  // loading and the one with two after resuming.
  for (const char* line : {" banner", "  banner", "show inte banner", "hide banner"}) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, line)) << line;
  }
}

TEST_F(UIControllerTest, ThePauseButtonShowsOnlyOnceTheRaceStarts) {
  h.Seconds(2.0);
  ASSERT_TRUE(Panel("UI/BriefPanel").isOpen());
  EXPECT_FALSE(h.Object("UI/InGame/PauseButton").activeSelf())
      << "on the brief a pause would only stack over it";
  h.Get<engine::Button>("UI/BriefPanel/StartButton").Click();
  ASSERT_TRUE(h.Object("UI/InGame/PauseButton").activeSelf());
  h.Get<engine::Button>("UI/InGame/PauseButton").Click();
  EXPECT_TRUE(Panel("UI/PausePanel").isOpen());
}

TEST_F(UIControllerTest, PauseTogglesThePanelOnEveryCall) {
  ui().GamePause(true);
  EXPECT_EQ(h.engine().time().timeScale, 0.0);
  EXPECT_FALSE(h.Object("UI/InGame").activeSelf());
  EXPECT_TRUE(Panel("UI/PausePanel").isOpen());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "show inte banner"));
  EXPECT_EQ(h.ads().InterstitialsShown(), 1);
  EXPECT_FALSE(h.ads().BannerVisible());
  // A second pause call closes the panel but leaves time stopped: the panel toggles, whereas the
  // time scale follows the argument. Callers therefore must not repeat the call for a race that is
  // already paused.
  ui().GamePause(true);
  EXPECT_FALSE(Panel("UI/PausePanel").isOpen());
  EXPECT_EQ(h.engine().time().timeScale, 0.0);
  ui().GamePause(false);
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  EXPECT_TRUE(h.Object("UI/InGame").activeSelf());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "  banner"));
}

TEST_F(UIControllerTest, EndPanelsOpenTwoGameSecondsLaterAndOfferTheInterstitial) {
  auto& gc = h.Get<game::GameController>("GameController");
  gc.LevelComplete();
  EXPECT_FALSE(h.Object("UI/InGame").activeSelf());
  // The two checks bracket the delay: closed at 1.95 seconds, open at 2.05.
  h.Seconds(1.95);
  EXPECT_FALSE(h.Object("UI/LevelCompletePanel").activeSelf());
  h.Seconds(0.1);
  EXPECT_TRUE(Panel("UI/LevelCompletePanel").isOpen());
  // The panel comes first and the interstitial later, so the result is seen before the ad.
  EXPECT_EQ(h.ads().InterstitialsShown(), 0);
  h.Seconds(1.0);
  EXPECT_EQ(h.ads().InterstitialsShown(), 1);
}

TEST_F(UIControllerTest, RestartFromThePauseMenuWaitsInRealTime) {
  ui().GamePause(true);
  ui().RestartLevel();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hide banner"));
  // The time scale is 0 here, so a wait in game time would never end. Nothing is loading after
  // 0.95 real seconds, and by 1.05 the race has been reloaded.
  h.Seconds(0.95);
  EXPECT_FALSE(h.engine().pendingLoad().has_value());
  EXPECT_EQ(h.engine().time().timeScale, 0.0);
  h.Seconds(0.1);
  // The reloaded race sets the time scale back to 1 at its creation.
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  EXPECT_FALSE(Panel("UI/PausePanel").isOpen());
}

TEST_F(UIControllerTest, DoubleTapsOnStartAndResumeActOnce) {
  auto& gc = h.Get<game::GameController>("GameController");
  // Two clicks with no frame between them, the hardest case, since nothing can react to the first
  // in an update.
  auto press = [this](const std::string& path) {
    h.Get<engine::Button>(path).Click();
    h.Get<engine::Button>(path).Click();
  };
  h.Seconds(2.0);
  press("UI/BriefPanel/StartButton");
  h.Seconds(10.0);
  // The timer counts down and shows 50 after ten seconds. A second clock started by the second
  // click would have taken off another ten.
  EXPECT_EQ(h.Get<engine::Text>("UI/InGame/TimerText").text, "00:00:50") << "one clock";
  EXPECT_FALSE(h.Object("UI/BriefPanel").activeSelf());

  h.Get<engine::Button>("UI/InGame/PauseButton").Click();
  // The second click must not reach the panel toggle, or it would open the panel again.
  press("UI/PausePanel/ResumeButton");
  EXPECT_FALSE(Panel("UI/PausePanel").isOpen());
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  EXPECT_TRUE(h.Object("UI/InGame").activeSelf());
  h.Seconds(1.0);
  // The object is switched off some time after the panel counts as closed, hence the extra second.
  EXPECT_FALSE(h.Object("UI/PausePanel").activeSelf());
  EXPECT_EQ(h.Get<engine::Text>("UI/InGame/TimerText").text, "00:00:49");
  EXPECT_FALSE(gc.isFailed());
}

TEST_F(UIControllerTest, DoubleTapsOnTheWaysOutKeepTheScreenFadedUntilTheLoad) {
  auto& gc = h.Get<game::GameController>("GameController");
  gc.LevelComplete();
  h.Seconds(2.5);
  // Three ways out are pressed within one frame. The first one wins, and the other two are logged
  // and dropped.
  for (const char* control :
       {"UI/LevelCompletePanel/NextLevelButton", "UI/LevelCompletePanel/RestartButton",
        "UI/LevelCompletePanel/MenuButton"}) {
    h.Get<engine::Button>(control).Click();
  }
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info, "RestartLevel ignored: the race is already being left"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info, "GoToMM ignored: the race is already being left"));
  EXPECT_FALSE(game::MainMenuController::isLS) << "the first choice holds";
  h.Seconds(0.9);
  EXPECT_TRUE(Panel("UI/FadePanel").isOpen()) << "the fade is not toggled back open";
  h.Seconds(0.2);
  EXPECT_EQ(h.engine().scene()->buildIndex(), 1);
  // Fetched again because the load replaced the scene; the reference taken at the top belongs to
  // the old one.
  EXPECT_EQ(h.Get<game::GameController>("GameController").LevelNo, 2);
}

TEST_F(UIControllerTest, ASecondStartRaceLogsAndKeepsTheFirstClock) {
  auto& gc = h.Get<game::GameController>("GameController");
  gc.GameStart();
  h.Seconds(3.0);
  gc.GameStart();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "StartRace ignored: the race has already started"));
  h.Seconds(1.0);
  // Three seconds before the second start and one after make 4. A clock set back would read 1, and
  // two running together would read 5.
  EXPECT_EQ(gc.CurrentLevel()->elapsedSeconds(), 4);
}

TEST_F(UIControllerTest, GoingToTheMenuAlwaysSetsTheReturnFlag) {
  ui().GamePause(true);
  ui().GoToMM();
  EXPECT_TRUE(game::MainMenuController::isLS);
  // Going to the menu takes about two seconds, against about one for a restart: the race scene,
  // index 1, is still there at 1.9 and the menu, index 0, at 2.1.
  h.Seconds(1.9);
  EXPECT_EQ(h.engine().scene()->buildIndex(), 1);
  h.Seconds(0.2);
  EXPECT_EQ(h.engine().scene()->buildIndex(), 0);
}

}  // namespace

namespace {

// Adds keyboard input to the same fixture, so the clearing of the return flag and the ad start-up
// apply here too.
class RaceKeysTest : public UIControllerTest {
 protected:
  // Holds the key for one frame and releases it for another. Without the released frame, a second
  // tap of the same key would look like one long press.
  void Tap(engine::Key key) {
    h.engine().input().SetKey(key, true);
    h.Frames(1);
    h.engine().input().SetKey(key, false);
    h.Frames(1);
  }
};

TEST_F(RaceKeysTest, EscapePausesAndResumesOnceTheRaceRuns) {
  h.Seconds(2.0);
  Tap(engine::Key::Escape);
  EXPECT_EQ(h.engine().time().timeScale, 1.0) << "nothing to pause on the brief";
  EXPECT_FALSE(h.Object("UI/PausePanel").activeSelf());
  EXPECT_TRUE(Panel("UI/BriefPanel").isOpen());
  // Return starts the race from the brief, after which Escape has something to pause.
  Tap(engine::Key::Return);
  h.Seconds(0.5);
  Tap(engine::Key::Escape);
  EXPECT_EQ(h.engine().time().timeScale, 0.0);
  EXPECT_TRUE(Panel("UI/PausePanel").isOpen());
  Tap(engine::Key::Escape);
  EXPECT_EQ(h.engine().time().timeScale, 1.0);
  EXPECT_FALSE(Panel("UI/PausePanel").isOpen());
}

TEST_F(RaceKeysTest, LosingFocusPausesARunningRaceOnly) {
  h.Seconds(2.0);
  h.engine().input().ReportFocusLost();
  h.Frames(1);
  EXPECT_FALSE(h.Object("UI/PausePanel").activeSelf()) << "the brief waits by itself";
  Tap(engine::Key::Return);
  h.Seconds(0.5);
  h.engine().input().ReportFocusLost();
  h.Frames(1);
  EXPECT_TRUE(Panel("UI/PausePanel").isOpen());
  // Pausing again would toggle the panel shut, so losing focus twice must leave a paused race
  // alone.
  h.engine().input().ReportFocusLost();
  h.Frames(1);
  EXPECT_TRUE(Panel("UI/PausePanel").isOpen()) << "already paused: the panel stays open";
}

TEST_F(RaceKeysTest, ReturnStartsFromTheBriefAndRestartsFromAnEndPanel) {
  h.Seconds(2.0);
  Tap(engine::Key::Return);
  EXPECT_TRUE(h.Get<game::GameController>("GameController").CurrentLevel()->isStarted);
  h.Get<game::GameController>("GameController").LevelFailed("Avoid Explosive Barrels");
  // Waits past the two-second delay, so that Return finds the end panel open.
  h.Seconds(2.5);
  Tap(engine::Key::Return);
  // This line is logged when a restart is accepted, before the new race loads.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hide banner"));
  h.Seconds(1.1);
  EXPECT_FALSE(h.Get<game::GameController>("GameController").isFailed()) << "a fresh race";
}

TEST_F(RaceKeysTest, ReturnGoesOnToTheNextLevelAfterAWin) {
  h.Seconds(2.0);
  Tap(engine::Key::Return);
  h.Get<game::GameController>("GameController").LevelComplete();
  h.Seconds(2.5);
  Tap(engine::Key::Return);
  Tap(engine::Key::Return);  // a second press while the fade runs changes nothing
  // The next level is saved at the first press, ahead of the load. A second press that got through
  // would have moved it on to 3.
  EXPECT_EQ(h.progress().LevelNo(), 2);
  h.Seconds(1.1);
  EXPECT_EQ(h.Get<game::GameController>("GameController").LevelNo, 2);
}

TEST_F(RaceKeysTest, ThePausePanelIsWalkedWithTheArrowsWhileTheRaceSteersWithThem) {
  h.Seconds(2.0);
  Tap(engine::Key::Return);  // the race starts
  Tap(engine::Key::Down);
  EXPECT_EQ(engine::Button::Focused(), nullptr) << "racing: the arrows drive, nothing takes focus";
  Tap(engine::Key::Escape);
  // Frames still advance while the race is paused, which gives the panel time to open and take the
  // focus.
  h.Frames(30);  // the panel opens in real time
  const auto button = [this](const char* path) { return &h.Get<engine::Button>(path); };
  EXPECT_EQ(engine::Button::Focused(), button("UI/PausePanel/ResumeButton"));
  // Focus starts on RESUME, and two steps down reach MENU.
  Tap(engine::Key::Down);
  Tap(engine::Key::Down);
  ASSERT_EQ(engine::Button::Focused(), button("UI/PausePanel/MenuButton"));
  // With a button in focus, Return presses that button. The return flag tells this apart from a
  // resume, which would leave it cleared.
  Tap(engine::Key::Return);
  EXPECT_TRUE(game::MainMenuController::isLS) << "MENU pressed from the keyboard";
}

}  // namespace
