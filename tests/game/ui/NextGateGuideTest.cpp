/*
 * Checks the help that keeps the next gate visible: HUD elements lying over it turn see-through,
 * and an arrow at the screen's edge points to it when it is out of view. The tests build on one
 * projection from world to canvas, which is checked first and then used to aim the camera and to
 * judge the results. The later ones go from single views to a sweep of the compass and finally to
 * whole races driven by the autopilot. Positions are compared in canvas units, but an anchored
 * position counts from the canvas centre and must be shifted by half the canvas first.
 */
#include "game/ui/NextGateGuide.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/jetski/Autopilot.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/GatesAhead.h"
#include "game/race/LevelManager.h"
#include "game/ui/UIController.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Guide = game::NextGateGuide;

// Walks up the parent chain. The ancestor itself counts as under itself, and a null object gives
// false.
bool Under(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object != nullptr; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

class NextGateGuideTest : public ::testing::Test {
 protected:
  // Level and boat are saved before the load, and the race is started at once so that no test has
  // to go through the brief.
  void Race(int level, int boat) {
    h.progress().SetLevelNo(level);
    h.progress().SetSelectedBoat(boat);
    h.LoadRealRace();
    h.Frames(2);
    gc().GameStart();
  }
  // Looked up on each call, so it stays right after another load, unlike a stored reference.
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  engine::Camera& view() { return h.Get<engine::Camera>("MainCamera"); }
  Vec2 canvas() const { return {1024.0F, 576.0F}; }
  // Turns the free camera by a few corrections of its yaw and pitch until the next gate shows at
  // that canvas point.
  void AimGateAt(Vec2 point) {
    engine::Camera& camera = view();
    // With the rig left on, it would steer the camera again and undo the angles set here. It stays
    // off for the rest of the test.
    camera.gameObject().GetComponent<engine::FollowCameraRig>()->SetEnabled(false);
    const Vec3 centre = game::GatesAhead::Centre(*game::GatesAhead(*gc().CurrentLevel()).Gate());
    for (int i = 0; i < 40; ++i) {
      const Guide::Projection p = Guide::Project(camera, centre, canvas());
      // The miss is a fraction of the canvas. A gate too far right raises the yaw and one too high
      // lowers the pitch, since positive pitch is nose down. For example, 102.4 units too far
      // right is 0.1 of the width and turns the camera 6 degrees; repeating this closes in on the
      // point without inverting the projection.
      const Vec2 miss = (p.canvas - point) / canvas();
      const Vec3 angles = camera.transform().eulerAngles();
      camera.transform().SetRotation(
          engine::EulerToQuat({angles.x - miss.y * 40.0F, angles.y + miss.x * 60.0F, 0.0F}));
    }
  }

  test_support::GameHarness h;
};

TEST_F(NextGateGuideTest, ProjectsPointsAheadBesideAndBehindTheCamera) {
  Race(1, 1);
  engine::Camera& camera = view();
  camera.gameObject().GetComponent<engine::FollowCameraRig>()->SetEnabled(false);
  camera.transform().SetPosition({0.0F, 0.0F, 0.0F});
  // The first component is w, so this is the identity rotation.
  camera.transform().SetRotation(engine::Quat(1.0F, 0.0F, 0.0F, 0.0F));  // looking along +Z
  struct Case {
    Vec3 world;
    bool inFront, inView;
    // Only the sign matters on each axis; 0 means the point must lie on the centre line of that
    // axis.
    Vec2 side;  // which way from the screen's centre the point lies
  };
  // The fourth point is in front but too far aside to be in view. The last lies behind and to the
  // left and must still come out on the left: a plain perspective divide would mirror it to the
  // right, and the arrow would point the wrong way.
  for (const Case& c :
       {Case{{0, 0, 50}, true, true, {0, 0}}, Case{{10, 0, 50}, true, true, {1, 0}},
        Case{{0, 8, 50}, true, true, {0, 1}}, Case{{200, 0, 50}, true, false, {1, 0}},
        Case{{-30, 0, -50}, false, false, {-1, 0}}}) {
    const Guide::Projection p = Guide::Project(camera, c.world, canvas());
    const Vec2 off = p.canvas - canvas() * 0.5F;
    EXPECT_EQ(p.inFront, c.inFront) << c.world.x << " " << c.world.z;
    EXPECT_EQ(p.inView, c.inView) << c.world.x << " " << c.world.z;
    for (int axis = 0; axis < 2; ++axis) {
      if (c.side[axis] == 0.0F) {
        EXPECT_NEAR(off[axis], 0.0F, 0.5F) << c.world.x << " " << c.world.z;
      } else {
        // The product is positive when the offset has the expected sign, and the 10 units rule out
        // a point that hardly leaves the centre.
        EXPECT_GT(off[axis] * c.side[axis], 10.0F) << c.world.x << " " << c.world.z;
      }
    }
  }
}

TEST_F(NextGateGuideTest, AnElementOverTheGateFadesAndAnArrowPointsToAGateOffScreen) {
  Race(1, 1);
  h.Frames(2);
  engine::GameObject& map = h.Object("UI/InGame/MiniMap");
  engine::GameObject& arrow = h.Object("UI/InGame/GateArrow");
  EXPECT_FALSE(arrow.activeSelf()) << "the first gate is straight ahead";
  EXPECT_FLOAT_EQ(map.GetComponent<engine::CanvasGroup>()->alpha, 1.0F);

  // Turn the camera so that the gate falls under the minimap's centre.
  const engine::RectTransform::Rect rect =
      h.Get<engine::RectTransform>("UI/InGame/MiniMap").CanvasRect();
  AimGateAt(Vec2(rect.x + rect.width * 0.5F, rect.y + rect.height * 0.5F));
  engine::Camera& camera = view();
  h.Frames(1);
  // A single frame is enough to reach 0.2, while the way back to full opacity is given half a
  // second below.
  EXPECT_FLOAT_EQ(map.GetComponent<engine::CanvasGroup>()->alpha, 0.2F) << "see-through";
  EXPECT_FLOAT_EQ(h.Object("UI/InGame/SideView").GetComponent<engine::CanvasGroup>()->alpha, 1.0F)
      << "only what covers the gate";

  // The camera turned right round: the gate is behind it and the arrow on the screen's edge.
  const Vec3 angles = camera.transform().eulerAngles();
  camera.transform().SetRotation(engine::EulerToQuat({0.0F, angles.y + 180.0F, 0.0F}));
  h.Frames(1);
  EXPECT_TRUE(arrow.activeSelf());
  const Vec2 at = arrow.GetComponent<engine::RectTransform>()->anchoredPosition;
  // Half the canvas is 512 by 288, and a margin of 44 leaves a frame of 468 by 244. The larger of
  // the two ratios is 1 exactly on that frame: at (468, 100) they are 1 and about 0.41.
  EXPECT_NEAR(std::max(std::abs(at.x) / (512.0F - 44.0F), std::abs(at.y) / (288.0F - 44.0F)), 1.0F,
              1e-3F)
      << "on the frame inside the edge";
  h.Seconds(0.5);
  EXPECT_FLOAT_EQ(map.GetComponent<engine::CanvasGroup>()->alpha, 1.0F) << "back once clear";
}

// Covers laid out inside different panels, listed in turn: each is placed within its own.
TEST_F(NextGateGuideTest, CoversInDifferentPanelsFadeWhereEachSits) {
  Race(1, 1);
  h.Frames(2);
  engine::GameObject& hud = h.Object("UI/InGame");
  // The position is relative to the parent panel, which is what makes the panels matter in this
  // test.
  auto make = [&](const char* name, engine::GameObject& parent, Vec2 at,
                  float size) -> engine::GameObject& {
    engine::GameObject& object = h.scene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = Vec2(size);
    return object;
  };
  engine::GameObject& left = make("LeftPanel", hud, {-300.0F, 0.0F}, 240.0F);
  engine::GameObject& right = make("RightPanel", hud, {300.0F, 0.0F}, 240.0F);
  // The order left, right, left is deliberate: a panel position carried over from the previous
  // cover would misplace the second or the third.
  const std::array<engine::GameObject*, 3> covers{&make("LeftFirst", left, {}, 100.0F),
                                                  &make("Right", right, {}, 100.0F),
                                                  &make("LeftAgain", left, {}, 100.0F)};
  // This guide is wired by hand before its first frame and gets an arrow of its own, so it does
  // not move the one belonging to the scene's guide.
  auto& guide = h.scene().CreateObject("SecondGuide").AddComponent<Guide>();
  guide.gc = &gc();
  guide.view = &view();
  guide.edgeArrow = &make("SecondArrow", hud, {}, 10.0F);
  guide.covers.assign(covers.begin(), covers.end());
  h.Frames(1);

  // 300 to the right of the centre is the middle of the right panel, and so of the cover inside
  // it.
  AimGateAt(canvas() * 0.5F + Vec2(300.0F, 0.0F));
  h.Frames(1);
  const std::array<float, 3> alphas{1.0F, guide.seeThroughAlpha, 1.0F};
  for (std::size_t i = 0; i < covers.size(); ++i) {
    EXPECT_FLOAT_EQ(covers[i]->GetComponent<engine::CanvasGroup>()->alpha, alphas[i])
        << covers[i]->name();
  }
}

// All round the compass and at a few pitches, wherever the arrow shows it sits inside the
// screen, on the gate's side of the centre, and clear of every opaque HUD element (the minimap
// and the pause button share the right edge, the top bar spans the top).
TEST_F(NextGateGuideTest, TheEdgeArrowKeepsClearOfTheOpaqueHud) {
  Race(1, 1);
  h.Frames(2);
  engine::Camera& camera = view();
  camera.gameObject().GetComponent<engine::FollowCameraRig>()->SetEnabled(false);
  const Vec3 centre = game::GatesAhead::Centre(*game::GatesAhead(*gc().CurrentLevel()).Gate());
  engine::GameObject& arrow = h.Object("UI/InGame/GateArrow");
  const auto& arrowRect = *arrow.GetComponent<engine::RectTransform>();
  const Vec3 start = camera.transform().eulerAngles();
  // Counts the views that were really checked, because the loop skips those without an arrow and
  // could otherwise pass having tested nothing.
  int shown = 0;
  for (const float pitch : {0.0F, 30.0F, -35.0F}) {
    // 90 headings at each of three pitches give 270 views.
    for (float yaw = 0.0F; yaw < 360.0F; yaw += 4.0F) {
      camera.transform().SetRotation(engine::EulerToQuat({pitch, start.y + yaw, 0.0F}));
      h.Frames(1);
      if (!arrow.activeSelf()) continue;
      ++shown;
      // Moves the arrow from centre-based to canvas coordinates, the system CanvasRect uses.
      const Vec2 at = arrowRect.anchoredPosition + canvas() * 0.5F;
      const Vec2 half = arrowRect.sizeDelta * 0.5F;
      const std::string where = "pitch " + std::to_string(pitch) + " yaw " + std::to_string(yaw);
      EXPECT_TRUE(at.x - half.x >= 0.0F && at.x + half.x <= canvas().x && at.y - half.y >= 0.0F &&
                  at.y + half.y <= canvas().y)
          << where;
      const Vec2 gate = Guide::Project(camera, centre, canvas()).canvas - canvas() * 0.5F;
      // A positive dot product means the arrow lies within 90 degrees of the gate's direction. It
      // need not be exactly in line, which leaves it room to slide away from HUD elements.
      EXPECT_GT(glm::dot(at - canvas() * 0.5F, gate), 0.0F) << "toward the gate, " << where;
      for (const engine::GameObject* cover : h.Get<Guide>("UI").covers) {
        const auto* image = cover->GetComponent<engine::Image>();
        // The arrow may lie over covers that are hidden, have no image or are less than half
        // opaque.
        if (image == nullptr || image->color.w < 0.5F || !cover->activeInHierarchy()) continue;
        const engine::RectTransform::Rect r =
            cover->GetComponent<engine::RectTransform>()->CanvasRect();
        // Strict comparisons, so an arrow just touching an element's edge is accepted.
        const bool overlap = at.x + half.x > r.x && at.x - half.x < r.x + r.width &&
                             at.y + half.y > r.y && at.y - half.y < r.y + r.height;
        EXPECT_FALSE(overlap) << "arrow on " << cover->name() << ", " << where;
      }
    }
  }
  EXPECT_GT(shown, 100) << "the sweep put the gate off the screen";
}

// The check over the whole game: the autopilot races every level on its recommended jet ski,
// and every half second the next gate's centre, while on the screen, lies under no HUD element
// drawn more than a little opaque.
class HudCoverCheck : public NextGateGuideTest, public ::testing::WithParamInterface<int> {};

TEST_P(HudCoverCheck, TheNextGateIsNeverUnderAnOpaqueHudElement) {
  const int level = GetParam();
  h.LoadRealRace();
  // The first load serves to read the recommended jet ski from the level list, which counts from 0
  // while levels count from 1. Race then saves the choice and loads again.
  Race(level, gc().Levels[static_cast<std::size_t>(level - 1)]->RecommendedJetSki);
  h.Get<game::Autopilot>("GameController").SetEnabled(true);
  // Built after the second load, since it refers to that scene's level. Gate is asked anew for
  // each sample because the next gate changes during the race.
  const game::GatesAhead gates(*gc().CurrentLevel());
  engine::GameObject& hud = *gc().uic->InGame;
  engine::UiDrawList list;
  int samples = 0, inView = 0;
  constexpr float kOpaque = 0.35F;
  // Ends with the race or after 80 seconds, which makes at most 160 samples.
  for (double t = 0.0; t < 80.0 && !gc().isCompleted() && !gc().isFailed(); t += 0.5) {
    h.Seconds(0.5);
    const game::Checkpoint* gate = gates.Gate();
    // Moments with no gate left, the HUD hidden or the main camera not showing are left out of the
    // count, so they do not weigh on the share checked at the end.
    if (gate == nullptr || !hud.activeInHierarchy() || !view().showing()) continue;
    ++samples;
    const Guide::Projection p = Guide::Project(view(), game::GatesAhead::Centre(*gate), canvas());
    // A gate off the screen cannot be covered, but it still counts as a sample.
    if (!p.inView) continue;
    ++inView;
    list.Build(h.scene());
    for (const engine::UiItem& item : list.items()) {
      // Tests what is actually drawn, not the guide's own list of covers, so an element missing
      // from that list is caught too. An alpha of exactly 0.35 still passes.
      if (!Under(item.object, hud) || item.color.w <= kOpaque) continue;
      EXPECT_FALSE(item.rect.Contains(p.canvas))
          << "level " << level << " at " << t << " s: gate " << gate->gameObject().name()
          << " under " << item.object->name() << " (alpha " << item.color.w << ")";
    }
  }
  // Guards against an empty check: with no samples at all, 0 > 0 fails as well.
  EXPECT_GT(inView, samples / 2) << "the next gate is on the screen most of the race";
  std::cout << "level " << level << ": " << samples << " samples, " << inView << " in view\n";
}

// Range leaves out its end, so this runs levels 1 to 15.
INSTANTIATE_TEST_SUITE_P(AllLevels, HudCoverCheck, ::testing::Range(1, 16),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

}  // namespace
