/*
 * Loads the menu scene from the asset folder and checks where its parts lie and what the jet ski
 * cards show. A single frame is run and no button is pressed, so the tests read the level select
 * and the garage straight from the loaded scene. Objects are found by their full path, so renaming
 * or moving one in the scene means changing the path here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/RaceHarness.h"

namespace {

using Rect = engine::RectTransform::Rect;

// Shared edges count as inside, so a part may fill its container exactly.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons, so rectangles that only touch do not overlap: one spanning x 0 to 10 and one
// starting at x 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MenuLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Load(std::filesystem::path(JETSKI_ASSET_DIR) / "scenes/menu.json");
    h.Frames(1);
  }
  // The tests compare rectangles of objects with different parents, so they need canvas
  // coordinates rather than ones relative to a parent.
  Rect At(const std::string& path) { return h.Get<engine::RectTransform>(path).CanvasRect(); }
  float Fill(const std::string& card, const char* bar) {
    return h.Get<engine::Image>(card + "/" + bar + "/Bar/Fill").fillAmount;
  }

  test_support::GameHarness h;
};

TEST_F(MenuLayoutTest, LevelTilesKeepTheirPadlocksInsideAndSitOnAnOpaqueBoard) {
  const Rect board = At("Mainmenu/LSPanel/Board");
  EXPECT_EQ(h.Get<engine::Image>("Mainmenu/LSPanel/Board").color.w, 1.0F)
      << "a faded locked tile must show the board, not the scene behind it";
  for (int n = 1; n <= 15; ++n) {
    const std::string tile = "Mainmenu/LSPanel/Levels/Level" + std::to_string(n);
    EXPECT_TRUE(Inside(At(tile), board)) << tile;
    EXPECT_TRUE(Inside(At(tile + "/Lock"), At(tile))) << tile;
    // The shackle is a child of the lock but is measured against the tile, because it may rise
    // above the lock's own rectangle.
    EXPECT_TRUE(Inside(At(tile + "/Lock/Shackle"), At(tile))) << tile << ": the shackle sticks out";
  }
}

TEST_F(MenuLayoutTest, EachJetSkiCardNamesItAndRanksItsBarsFromItsTuning) {
  const auto card = [](int n) { return "Garage/JetSki" + std::to_string(n) + "/Card"; };
  std::set<std::string> names;
  for (int n = 1; n <= 3; ++n) {
    names.insert(h.Get<engine::Text>(card(n) + "/Name").text);
    for (const char* bar : {"TopSpeed", "Turning", "Stunts"}) {
      EXPECT_GT(Fill(card(n), bar), 0.0F) << card(n) << " " << bar;
      EXPECT_LE(Fill(card(n), bar), 1.0F) << card(n) << " " << bar;
    }
  }
  // The set drops duplicates, so two cards with the same name would leave fewer than three
  // entries.
  EXPECT_EQ(names.size(), 3u) << "three different names";
  // The starter is slowest and turns tightest; the fastest flies flips by pitching as well.
  EXPECT_LT(Fill(card(1), "TopSpeed"), Fill(card(2), "TopSpeed"));
  // A completely full bar. As no bar may exceed 1, neither of the other cards can show a higher
  // top speed.
  EXPECT_EQ(Fill(card(3), "TopSpeed"), 1.0F);
  EXPECT_GT(Fill(card(1), "Turning"), Fill(card(3), "Turning"));
  EXPECT_LT(Fill(card(1), "Stunts"), Fill(card(2), "Stunts"));
  EXPECT_LT(Fill(card(2), "Stunts"), Fill(card(3), "Stunts"));
  EXPECT_EQ(h.Get<engine::Text>(card(1) + "/StuntKind").text, "JUMPS ONLY");
  EXPECT_EQ(h.Get<engine::Text>(card(2) + "/StuntKind").text, "FLIP BUTTON");
}

TEST_F(MenuLayoutTest, TheJetSkiCardLeavesTheGarageControlsFree) {
  const std::string controls = "Mainmenu/BSPanel/JetSkiSelectionButtons/";
  for (int n = 1; n <= 3; ++n) {
    const Rect card = At("Garage/JetSki" + std::to_string(n) + "/Card");
    // Each card is tried against all three buy buttons, not just the one with its own number.
    for (const std::string control : {"BackButton", "PreviousButton", "NextButton", "GoButton",
                                      "BuyButton1", "BuyButton2", "BuyButton3"}) {
      EXPECT_FALSE(Overlap(card, At(controls + control))) << n << " " << control;
    }
    EXPECT_FALSE(Overlap(card, At("Mainmenu/BSPanel/Lock"))) << n;
  }
}

}  // namespace
