// The game's own quality choice on a slow machine, fed frame times the way the window's frame
// loop measures them.
#include "app/AutoQuality.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/state/PreferenceStore.h"
#include "game/state/SavedProgress.h"

namespace app {
namespace {

using std::chrono::milliseconds;

constexpr int kFirstDecidingFrame = AutoQuality::kSettlingFrames + AutoQuality::kWatchedFrames;

// Runs frames of the given work time; returns the frame numbers (from 1) that switched.
std::vector<int> Play(AutoQuality& auto_quality, int frames, milliseconds work,
                      bool racing = true) {
  std::vector<int> switched;
  for (int i = 1; i <= frames; ++i) {
    if (auto_quality.Frame(work, racing)) switched.push_back(i);
  }
  return switched;
}

TEST(AutoQualityTest, TheFirstRaceOfAFreshInstallDecidesOnceFromItsWatchedFrames) {
  struct Case {
    std::string name;
    milliseconds work;
    bool chosenBefore;   // the player picked a quality in SETTINGS first
    int graphicsBefore;  // the stored quality
    bool switches;       // to low, on the deciding frame
    bool measuredAfter;  // the first race's check is spent
  };
  const Case cases[] = {
      {"slow machine, fresh install", milliseconds(20), false, 1, true, true},
      {"fast machine, fresh install", milliseconds(9), false, 1, false, true},
      {"slow machine, the player chose high", milliseconds(20), true, 1, false, false},
      {"slow machine, already low", milliseconds(20), false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    game::SavedProgress progress(prefs);
    progress.SetGraphics(c.graphicsBefore);
    if (c.chosenBefore) progress.SetGraphicsChosen();
    AutoQuality auto_quality(prefs);
    const std::vector<int> switched = Play(auto_quality, kFirstDecidingFrame + 600, c.work);
    EXPECT_EQ(switched, c.switches ? std::vector<int>{kFirstDecidingFrame} : std::vector<int>{});
    EXPECT_EQ(progress.Graphics(), c.switches ? 0 : c.graphicsBefore);
    EXPECT_EQ(progress.GraphicsMeasured(), c.measuredAfter);
  }
}

TEST(AutoQualityTest, OnlyASteadilySlowRaceCountsNotTheLoadTheMenuOrAFewHitches) {
  engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
  game::SavedProgress progress(prefs);
  AutoQuality auto_quality(prefs);
  EXPECT_TRUE(Play(auto_quality, 2000, milliseconds(40), false).empty()) << "the menu";
  // A slow load and intro, then a race at 10 ms with a hitch every fifth frame.
  EXPECT_TRUE(Play(auto_quality, AutoQuality::kSettlingFrames, milliseconds(60)).empty());
  for (int i = 0; i < AutoQuality::kWatchedFrames; ++i)
    EXPECT_FALSE(auto_quality.Frame(milliseconds(i % 5 == 0 ? 30 : 10), true));
  EXPECT_EQ(progress.Graphics(), 1);
  EXPECT_TRUE(progress.GraphicsMeasured());
  // That first race spent the check: a later slow race changes nothing.
  EXPECT_TRUE(Play(auto_quality, 2000, milliseconds(40)).empty());
  EXPECT_EQ(progress.Graphics(), 1);
}

TEST(AutoQualityTest, ARaceLeftBeforeItsVerdictIsWatchedAgainFromTheNextStart) {
  engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
  game::SavedProgress progress(prefs);
  AutoQuality auto_quality(prefs);
  EXPECT_TRUE(Play(auto_quality, kFirstDecidingFrame - 1, milliseconds(20)).empty());
  Play(auto_quality, 1, milliseconds(5), false);  // back to the menu a frame short
  EXPECT_FALSE(progress.GraphicsMeasured());
  EXPECT_EQ(Play(auto_quality, kFirstDecidingFrame, milliseconds(20)),
            std::vector<int>{kFirstDecidingFrame});
}

TEST(AutoQualityTest, AfterTheGamesSwitchThePlayersChoiceOfHighStays) {
  engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
  game::SavedProgress progress(prefs);
  AutoQuality auto_quality(prefs);
  ASSERT_FALSE(Play(auto_quality, kFirstDecidingFrame, milliseconds(20)).empty());
  ASSERT_EQ(progress.Graphics(), 0);
  // SETTINGS: the player wants high anyway.
  progress.SetGraphics(1);
  progress.SetGraphicsChosen();
  Play(auto_quality, 1, milliseconds(5), false);
  AutoQuality nextRun(prefs);
  EXPECT_TRUE(Play(nextRun, 3 * kFirstDecidingFrame, milliseconds(30)).empty());
  EXPECT_TRUE(Play(auto_quality, 3 * kFirstDecidingFrame, milliseconds(30)).empty());
  EXPECT_EQ(progress.Graphics(), 1);
}

}  // namespace
}  // namespace app
