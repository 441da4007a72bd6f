// Every control of every menu screen can be reached with the arrow keys alone: what Tab walks
// (every button that can be pressed there), the arrows reach from the screen's first focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "game/race/GameController.h"
#include "tests/support/RaceHarness.h"

namespace {

using test_support::GameHarness;

class ArrowReachTest : public ::testing::Test {
 protected:
  // Press and release are both set before the single frame runs, so the test relies on that frame
  // still seeing the press. The key is up again for the next tap.
  void Tap(engine::Key key) {
    h.engine().input().SetKey(key, true);
    h.engine().input().SetKey(key, false);
    h.Frames(1);
  }
  void Click(const std::string& path) { h.Get<engine::Button>(path).Click(); }

  // Collects the path of each button Tab focuses and stops at the first one met twice, or when
  // nothing has the focus. The limit of 64 taps ends the walk even if no button repeats.
  std::set<std::string> ByTab() {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
      Tap(engine::Key::Tab);
      if (engine::Button::Focused() == nullptr) break;
      if (!seen.insert(engine::Button::Focused()->gameObject().Path()).second) break;
    }
    return seen;
  }

  // Every button the arrows lead to, trying each arrow from each button reached.
  std::set<std::string> ByArrows() {
    h.Frames(2);
    // The search starts from the button focused at this moment. In ExpectAllReachable that is
    // where the Tab walk stopped. It may be null, which is why null is left out when the paths are
    // gathered.
    std::vector<engine::Button*> queue = {engine::Button::Focused()};
    std::set<engine::Button*> seen = {engine::Button::Focused()};
    // A breadth-first search. It goes by index because push_back inside the loop may move the
    // vector's storage, which would invalidate iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      for (engine::Key key :
           {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down}) {
        // The previous arrow may have moved the focus, so it is put back before each tap;
        // otherwise the four directions would not all be tried from the same button.
        engine::Button::SetFocused(queue[i]);
        Tap(key);
        engine::Button* reached = engine::Button::Focused();
        if (reached != nullptr && seen.insert(reached).second) queue.push_back(reached);
      }
    }
    std::set<std::string> paths;
    for (engine::Button* button : seen) {
      if (button != nullptr) paths.insert(button->gameObject().Path());
    }
    return paths;
  }

  // The check runs one way: a button that only the arrows reach is no failure. The ASSERT leaves
  // just this helper, so the calling test carries on with its next screen.
  void ExpectAllReachable(const std::string& screen) {
    const std::set<std::string> tab = ByTab();
    ASSERT_FALSE(tab.empty()) << screen << ": nothing to focus";
    const std::set<std::string> arrows = ByArrows();
    for (const std::string& path : tab) {
      EXPECT_TRUE(arrows.contains(path)) << screen << ": " << path << " only by Tab";
    }
  }

  GameHarness h;
};

// One session through the menu, in which each screen is opened from the one before, so the steps
// cannot be reordered. Click presses a button directly whatever has the focus, and the waits let a
// screen change finish before its buttons are walked.
TEST_F(ArrowReachTest, MenuScreens) {
  h.progress().SetShowConsent(1);
  h.progress().SetLevelsUnlocked(3);
  h.Load(std::filesystem::path(JETSKI_ASSET_DIR) / "scenes/menu.json");
  h.Seconds(7.5);
  ExpectAllReachable("main menu");
  Click("Mainmenu/MMPanel/SettingsButton");
  h.Seconds(0.5);
  ExpectAllReachable("settings");
  Click("Mainmenu/SettingsPanel/Box/CloseButton");
  h.Seconds(0.5);
  Click("Mainmenu/MMPanel/PlayButton");
  h.Seconds(2.2);
  ExpectAllReachable("level select");
  Click("Mainmenu/LSPanel/FreeLevelButton");
  h.Seconds(0.5);
  ExpectAllReachable("free level question");
  // The question is answered before a level is chosen, so that the later walks do not start with
  // it still open.
  Click("Mainmenu/LSPanel/RewardVideoPOpup/Box/NoButton");
  h.Seconds(0.5);
  Click("Mainmenu/LSPanel/Levels/Level2");
  h.Seconds(2.2);
  ExpectAllReachable("garage, owned jet ski");
  Click("Mainmenu/BSPanel/JetSkiSelectionButtons/NextButton");
  h.Seconds(0.2);
  ExpectAllReachable("garage, locked jet ski");
  Click("Mainmenu/BSPanel/JetSkiSelectionButtons/BuyButton2");
  h.Seconds(0.2);
  ExpectAllReachable("not enough coins");
}

TEST_F(ArrowReachTest, RacePanels) {
  h.LoadRealRace();
  h.Seconds(2.0);
  Tap(engine::Key::Return);  // start
  h.Seconds(0.5);
  Tap(engine::Key::Escape);
  h.Seconds(0.5);
  ExpectAllReachable("pause");
  // The second Escape closes the pause panel again, so the level is completed from a running race
  // and not from a paused one.
  Tap(engine::Key::Escape);
  h.Seconds(0.5);
  h.Get<game::GameController>("GameController").LevelComplete();
  h.Seconds(3.2);
  ExpectAllReachable("level complete");
}

// Kept apart from the test above because a race ends one way: this one needs a freshly loaded race
// that has not been completed.
TEST_F(ArrowReachTest, RaceFailedPanel) {
  h.LoadRealRace();
  h.Seconds(2.0);
  Tap(engine::Key::Return);
  h.Seconds(0.5);
  h.Get<game::GameController>("GameController").LevelFailed("Avoid Explosive Barrels");
  h.Seconds(3.2);
  ExpectAllReachable("level failed");
}

}  // namespace
