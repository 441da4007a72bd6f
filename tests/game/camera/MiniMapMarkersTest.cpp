/*
 * Checks the minimap's markers in a loaded race: which ones show for a given boat position and
 * heading, where they sit and how the rim arrow points. Tests move the boat with Place, which runs
 * one frame so the markers catch up, and then read the UI objects by path. Expected places are the
 * metres between boat and target, turned into the boat's heading and scaled to canvas units.
 */
#include "game/camera/MiniMapMarkers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/MiniCameraScript.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The map is 160 canvas units across and shows 90 m either way of the jet ski.
constexpr float kUnitsPerMetre = 80.0F / 90.0F;

class MiniMapMarkersTest : public ::testing::Test {
 protected:
  // Loads the level without starting the race, so rivals stay off the map until a test calls
  // GameStart.
  void Race(int level) {
    h.progress().SetLevelNo(level);
    h.LoadRealRace();
    h.Frames(2);
  }
  engine::GameObject& Marker(const std::string& name) {
    return h.Object("UI/InGame/MiniMap/" + name);
  }
  Vec2 At(const std::string& name) {
    return Marker(name).GetComponent<engine::RectTransform>()->anchoredPosition;
  }
  // Counts direct children of the map that are switched on and whose names start with the prefix,
  // so numbered markers are counted as a group.
  int Shown(const std::string& prefix) {
    int shown = 0;
    for (const auto& child : h.Object("UI/InGame/MiniMap").children()) {
      shown += child->name().starts_with(prefix) && child->activeSelf() ? 1 : 0;
    }
    return shown;
  }
  void Place(Vec3 at, float heading) {
    engine::Transform& boat =
        h.Get<game::GameController>("GameController").currentBoat->transform();
    boat.SetPosition(at);
    boat.SetEulerAngles({0.0F, heading, 0.0F});
    h.Frames(1);
  }

  test_support::GameHarness h;
};

// Level 1's first checkpoint is at (0, 70), its second at (18, 140).
TEST_F(MiniMapMarkersTest, TheNextCheckpointShowsWhereItLiesOrAsAnArrowOnTheRim) {
  Race(1);
  struct Case {
    const char* what;
    Vec3 boat;
    float heading;
    bool onMap;
    Vec2 at;         // the marker, or the arrow's direction when off the map
    float rotation;  // the arrow's turn, counter-clockwise
  };
  // From z 30 the checkpoint at z 70 is 40 m ahead, about 35.6 units up the map; at heading 90 the
  // same offset lies to the left, so x is -35.6. From z -200 it is 270 m away and from z 400 it is
  // 330 m, both beyond the 90 m reach, so the arrow takes over.
  for (const Case c : {
           Case{"40 m ahead", {0, 0, 30}, 0.0F, true, {0.0F, 40.0F * kUnitsPerMetre}, 0.0F},
           Case{"40 m to the left", {0, 0, 30}, 90.0F, true, {-40.0F * kUnitsPerMetre, 0.0F}, 0.0F},
           Case{"far ahead", {0, 0, -200}, 0.0F, false, {0.0F, 1.0F}, 0.0F},
           Case{"far to the left", {0, 0, -200}, 90.0F, false, {-1.0F, 0.0F}, 90.0F},
           Case{"far behind", {0, 0, 400}, 0.0F, false, {0.0F, -1.0F}, 180.0F},
       }) {
    Place(c.boat, c.heading);
    EXPECT_EQ(Marker("NextCheckpoint").activeSelf(), c.onMap) << c.what;
    EXPECT_EQ(Marker("EdgeArrow").activeSelf(), !c.onMap) << c.what;
    if (c.onMap) {
      EXPECT_NEAR(At("NextCheckpoint").x, c.at.x, 0.05F) << c.what;
      EXPECT_NEAR(At("NextCheckpoint").y, c.at.y, 0.05F) << c.what;
      continue;
    }
    const Vec2 arrow = At("EdgeArrow");
    EXPECT_NEAR(glm::length(arrow), 68.0F, 0.05F) << c.what << ": just inside the rim";
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // direction apart from distance.
    EXPECT_NEAR(glm::dot(glm::normalize(arrow), c.at), 1.0F, 1e-3F) << c.what;
    const float turn = Marker("EdgeArrow").GetComponent<engine::Image>()->rotation;
    // DeltaAngle treats 180 and -180 as the same turn, whichever of them the image holds.
    EXPECT_NEAR(engine::DeltaAngle(turn, c.rotation), 0.0F, 0.05F) << c.what;
  }
  EXPECT_TRUE(Marker("Player").activeSelf());
}

TEST_F(MiniMapMarkersTest, ATakenCheckpointLeavesTheMapAndTheNextOneLightsUp) {
  Race(1);
  // From here the first checkpoint is 5 m ahead and the second about 77 m away, so both are within
  // the map's 90 m.
  Place({0, 0, 65}, 0.0F);
  EXPECT_TRUE(Marker("CheckPoint_2").activeSelf()) << "a later checkpoint, dimmed";
  EXPECT_FALSE(Marker("CheckPoint_1").activeSelf()) << "the next one has the bright marker";
  const float dim = Marker("CheckPoint_2").GetComponent<engine::Image>()->color.w;
  EXPECT_LT(dim, Marker("NextCheckpoint").GetComponent<engine::Image>()->color.w);
  h.Get<game::Checkpoint>("Levels/Level1/CheckPoint_1").isTaken = true;
  h.Frames(1);
  EXPECT_FALSE(Marker("CheckPoint_1").activeSelf());
  EXPECT_FALSE(Marker("CheckPoint_2").activeSelf());
  // The second checkpoint is 18 m to the right and 75 m ahead of the boat at (0, 65), which makes
  // 16 and about 66.7 units.
  EXPECT_NEAR(At("NextCheckpoint").x, 18.0F * kUnitsPerMetre, 0.05F);
  EXPECT_NEAR(At("NextCheckpoint").y, 75.0F * kUnitsPerMetre, 0.05F);
  // With every checkpoint taken there is no next one, so neither the bright marker nor the arrow
  // may remain. Children without a Checkpoint are passed over.
  for (const auto& child : h.Object("Levels/Level1").children()) {
    if (auto* checkpoint = child->GetComponent<game::Checkpoint>()) checkpoint->isTaken = true;
  }
  h.Frames(1);
  EXPECT_FALSE(Marker("NextCheckpoint").activeSelf()) << "all taken";
  EXPECT_FALSE(Marker("EdgeArrow").activeSelf());
  EXPECT_EQ(Shown("CheckPoint_"), 0);
}

// Level 15: three ramps, five barrels and three rivals around the start.
TEST_F(MiniMapMarkersTest, RampsBarrelsAndRivalsShowWhileTheyAreOnTheMap) {
  Race(15);
  Place({0, 0, 150}, 0.0F);
  EXPECT_EQ(Shown("Ramp"), 1) << "the first ramp is under the jet ski";
  EXPECT_EQ(Shown("Rival"), 0) << "rivals wait for the start";
  h.Get<game::GameController>("GameController").GameStart();
  // Back at the start after GameStart, with one frame run, all three rivals are still within
  // reach.
  Place({0, 0, 0}, 0.0F);
  EXPECT_EQ(Shown("Rival"), 3);
  // Only one barrel and one ramp are within 90 m of this spot, so markers of the same kind that
  // are further off must be hidden.
  Place({-120, 0, 330}, 0.0F);
  EXPECT_EQ(Shown("Barrel"), 1) << "one barrel 16 m off";
  EXPECT_EQ(Shown("Ramp"), 1) << "and the ramp 73 m ahead";
}

}  // namespace
