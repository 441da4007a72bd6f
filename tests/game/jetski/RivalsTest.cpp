/*
 * Checks how rivals race, from whole races down to the geometry of one steering decision.
 * RivalRaceTest runs the real course with the autopilot on the player and samples the racers after
 * each frame. RivalRulesTest uses the fixture's third level and sets up one situation at a time,
 * firing gates and contacts by hand. The RaceLine tests call Aim directly with obstacles they
 * build; getting the target back unchanged means that nothing is in the way.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/Reports.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/jetski/Autopilot.h"
#include "game/jetski/JetSkiController.h"
#include "game/jetski/RaceLine.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::Vec3;
using game::JetSkiController;
using test_support::GameHarness;

// Drawn hull sizes (width, length) on the water plane.
Vec3 HullOf(const JetSkiController& ski) {
  return ski.isAI ? Vec3(1.1F, 0.0F, 3.35F) : Vec3(1.0F, 0.0F, 3.7F);
}

// Whether two hulls, as rectangles on the water, overlap (separating axes).
bool HullsOverlap(const JetSkiController& a, const JetSkiController& b) {
  const std::array<const JetSkiController*, 2> skis{&a, &b};
  for (const JetSkiController* owner : skis) {
    // Two rectangles are apart if a gap shows along the width or length direction of either one,
    // so four axes are enough. The directions are flattened because a pitching or rolling hull has
    // tilted ones.
    for (const Vec3 axis : {owner->transform().right(), owner->transform().forward()}) {
      const Vec3 flat = glm::normalize(Vec3(axis.x, 0.0F, axis.z));
      float reach[2];
      float centre[2];
      for (int i = 0; i < 2; ++i) {
        const engine::Transform& t = skis[i]->transform();
        const Vec3 half = HullOf(*skis[i]) * 0.5F;
        const Vec3 r(t.right().x, 0.0F, t.right().z);
        const Vec3 f(t.forward().x, 0.0F, t.forward().z);
        // Half the hull's extent along the axis. Two rivals side by side reach 0.55 each across
        // their width, so centres 1.1 m or more apart are clear; just touching is no overlap.
        reach[i] = half.x * std::abs(glm::dot(r, flat)) + half.z * std::abs(glm::dot(f, flat));
        centre[i] = glm::dot(t.position(), flat);
      }
      if (std::abs(centre[0] - centre[1]) >= reach[0] + reach[1]) return false;
    }
  }
  return true;
}

class RivalRaceTest : public ::testing::Test {
 protected:
  // The real course, jet ski 3, the autopilot driving the player.
  void Race(int levelNo) {
    h.progress().SetLevelNo(levelNo);
    h.progress().SetSelectedBoat(3);
    h.LoadRealRace();
    h.Seconds(1.6);
    gc().GameStart();
    gc().gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
    h.Frames(1);
  }
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  // The player is at index 0 and the rivals follow.
  std::span<JetSkiController* const> racers() { return gc().CurrentLevel()->Racers(); }

  GameHarness h;
};

TEST_F(RivalRaceTest, JetSkisNeverSitHullInsideHull) {
  Race(10);  // two rivals start abreast and steer for the same gates
  ASSERT_EQ(racers().size(), 3U);
  int overlapping = 0;
  for (int frame = 0; frame < 40 * 60; ++frame) {
    h.Frames(1);
    for (std::size_t a = 0; a < racers().size(); ++a) {
      for (std::size_t b = a + 1; b < racers().size(); ++b) {
        // Counted rather than asserted, so a failure gives one message for the whole 40 s. A frame
        // with two overlapping pairs counts twice.
        if (HullsOverlap(*racers()[a], *racers()[b])) ++overlapping;
      }
    }
  }
  EXPECT_EQ(overlapping, 0) << "frames with two hulls overlapping";
}

TEST_F(RivalRaceTest, RivalsRaceOnPastBarrelsAndNeverStopDead) {
  Race(13);  // barrels and rocks across the line, one rival
  JetSkiController& rival = *racers()[1];
  float stoppedFor = 0.0F;
  float longestStop = 0.0F;
  for (int frame = 0; frame < 50 * 60; ++frame) {  // on well past the player's finish
    h.Frames(1);
    // The clock restarts once the speed reaches 1 m/s, so longestStop is the longest unbroken
    // standstill. Its limit of 2.5 s leaves room for the two seconds after which a stuck rival is
    // put back on course.
    stoppedFor = glm::length(rival.rb->velocity()) < 1.0F ? stoppedFor + 1.0F / 60.0F : 0.0F;
    longestStop = std::max(longestStop, stoppedFor);
  }
  EXPECT_TRUE(gc().isCompleted());
  EXPECT_LT(longestStop, 2.5F) << "seconds the rival sat still";
  EXPECT_GE(rival.Progress().checkpoints, 3);
  // A barrel that is hit goes inactive, so active barrels show that neither racer touched one.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(h.Object("Levels/Level13/Barrel" + std::to_string(i)).activeSelf())
        << "barrel " << i << " was hit";
  }
}

// The fixture's third level: one rival abreast of the player, gates straight ahead.
class RivalRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.progress().SetLevelNo(3);
    h.progress().SetSelectedBoat(3);
    h.LoadRaceFixture();
    h.Frames(1);
    gc().GameStart();
    h.Frames(1);
  }
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  JetSkiController& rival() { return h.Get<JetSkiController>("Levels/Level3/Rivals/Rival1"); }
  engine::Transform& gate(int n) {
    return h.Object("Levels/Level3/CheckPoint_" + std::to_string(n)).transform();
  }
  // Fires the gate's trigger as if the rival had crossed it, wherever the rival is. The report
  // names the Hull child, so the gate has to find the jet ski from a part of it.
  void PassGate(int n) {
    engine::TriggerReport report;
    report.otherObject = &h.Object("Levels/Level3/Rivals/Rival1/Hull");
    h.Get<game::Checkpoint>("Levels/Level3/CheckPoint_" + std::to_string(n)).OnTriggerEnter(report);
  }

  GameHarness h;
};

TEST_F(RivalRulesTest, ARivalPushingThePlayerForMoreThanASecondGivesWay) {
  // The player sits still; the rival is jammed against its flank, steering through it.
  engine::Transform& player = gc().currentBoat->transform();
  player.SetPosition({0.0F, 0.0F, 20.0F});
  player.SetEulerAngles({0.0F, 90.0F, 0.0F});
  // The player lies across the rival's path. Its near side is at z = 20 - 0.5 = 19.5 and the
  // rival's nose at 17.6 + 1.675 = 19.275, a gap of about 0.2 m.
  rival().transform().SetPosition({0.0F, 0.0F, 17.6F});
  rival().transform().SetEulerAngles({0.0F, 0.0F, 0.0F});
  const Vec3 start = player.position();
  float backedOffAt = -1.0F;
  for (int frame = 1; frame <= 3 * 60 && backedOffAt < 0.0F; ++frame) {
    h.Frames(1);
    // A rival drives at 0.8, so a throttle of exactly 0 marks the moment it gives way. Frames
    // count from 1, and the bounds of 1.0 and 1.2 s admit frames 61 to 71.
    if (rival().moveVertical() == 0.0F) backedOffAt = static_cast<float>(frame) / 60.0F;
  }
  ASSERT_GT(backedOffAt, 0.0F) << "the rival never gave way";
  EXPECT_GT(backedOffAt, 1.0F) << "not before a second of pushing";
  EXPECT_LT(backedOffAt, 1.2F);
  h.Seconds(1.0);
  const Vec3 moved = player.position() - start;
  EXPECT_LT(std::hypot(moved.x, moved.z), 6.0F) << "the player was shoved along";
}

TEST_F(RivalRulesTest, ABlownUpRivalRestartsFromItsLastCheckpointTwoSecondsLater) {
  PassGate(1);
  engine::GameObject& barrel = h.scene().CreateObject("Barrel");
  barrel.SetTag("Explosion");
  engine::ContactReport report;
  report.otherObject = &barrel;
  rival().OnCollisionEnter(report);
  ASSERT_FALSE(rival().enabled());
  // The checks at 1.9 s and 2.1 s bracket the two-second delay. The restart must also undo the
  // wreck: explosion off and health full.
  h.Seconds(1.9);
  EXPECT_FALSE(rival().enabled()) << "still wrecked";
  h.Seconds(0.2);
  ASSERT_TRUE(rival().enabled());
  EXPECT_FALSE(rival().Explosion->activeSelf());
  EXPECT_EQ(rival().currentHealth, rival().MaxHealth);
  const Vec3 off = rival().transform().position() - gate(1).position();
  EXPECT_LT(std::hypot(off.x, off.z), 8.5F) << "at the gate it passed";
  EXPECT_GT(glm::dot(rival().transform().forward(), Vec3(0.0F, 0.0F, 1.0F)), 0.95F)
      << "facing the next gate";
  h.Seconds(1.0);
  EXPECT_GT(glm::length(rival().rb->velocity()), 3.0F) << "racing on";
}

TEST_F(RivalRulesTest, ARivalStuckForTwoSecondsRestartsFromItsLastCheckpoint) {
  PassGate(1);
  PassGate(2);
  const Vec3 stuckAt(30.0F, 0.0F, 90.0F);
  rival().transform().SetPosition(stuckAt);
  // Held against something: no speed, whatever the throttle.
  h.engine().time().deltaTime = 1.0F / 60.0F;
  // 115 updates of 1/60 s are 1.92 s, just short of the limit; ten more make 2.08 s. No frames
  // run, so physics cannot move the rival and its position can be compared exactly.
  for (int i = 0; i < 115; ++i) {
    rival().rb->SetVelocity(Vec3(0.0F));
    rival().Update();
  }
  EXPECT_EQ(rival().transform().position(), stuckAt) << "under two seconds is not stuck";
  for (int i = 0; i < 10; ++i) {
    rival().rb->SetVelocity(Vec3(0.0F));
    rival().Update();
  }
  const Vec3 off = rival().transform().position() - gate(2).position();
  EXPECT_LT(std::hypot(off.x, off.z), 8.5F);
}

TEST_F(RivalRulesTest, ProgressCountsTheGatesARivalSteeredThroughAndTheDistanceToTheNext) {
  rival().transform().SetPosition({3.0F, 0.0F, 0.0F});
  JetSkiController::CourseProgress progress = rival().Progress();
  EXPECT_EQ(progress.checkpoints, 0);
  // Gate 1 is 40 m ahead at x = 0, so from x = 3 the distance is about 40.1 m.
  EXPECT_NEAR(progress.distanceToNext, std::hypot(3.0F, 40.0F), 1e-3F);
  PassGate(1);
  EXPECT_EQ(rival().Progress().checkpoints, 1);
  PassGate(1);  // again, while it steers for the next: no count
  EXPECT_EQ(rival().Progress().checkpoints, 1);
  PassGate(2);
  PassGate(3);
  progress = rival().Progress();
  EXPECT_EQ(progress.checkpoints, 3);
  EXPECT_EQ(progress.distanceToNext, 0.0F) << "all passed";
  // The gates were passed by the rival, so the player's own count must still be 0.
  const JetSkiController::CourseProgress player = gc().CurrentJetSki()->Progress();
  EXPECT_EQ(player.checkpoints, 0);
  EXPECT_GT(player.distanceToNext, 30.0F);
}

// The line round an obstacle, in the frame of a jet ski at the origin heading +Z toward a
// target 50 m ahead.
struct LineCase {
  const char* what;
  Vec3 obstacle;
  bool active;
  float aimX;  // where the aim ends up across the line; 0 is the target itself
};

class RaceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RaceLineTest, SteersPastTheNearestObstacleAcrossTheLine) {
  GameHarness h;
  h.LoadRaceFixture();
  engine::GameObject& ski = h.scene().CreateObject("Ski");
  engine::GameObject& rock = h.scene().CreateObject("Rock");
  rock.transform().SetPosition(GetParam().obstacle);
  rock.SetActive(GetParam().active);
  // The jet ski is in the list itself, with a radius of 5 at distance 0, and is also the last
  // argument of Aim: it must not steer round itself.
  const std::array<game::Obstacle, 2> obstacles{game::Obstacle{&ski, 5.0F},
                                                game::Obstacle{&rock, 1.0F}};
  const Vec3 target(0.0F, 0.0F, 50.0F);
  const Vec3 aim = game::RaceLine::Aim(ski.transform(), target, obstacles, &ski);
  EXPECT_NEAR(aim.x, GetParam().aimX, 1e-3F) << GetParam().what;
  // A clear line must hand back the target untouched, so the whole vector is compared, not just x.
  if (GetParam().aimX == 0.0F) {
    EXPECT_EQ(aim, target);
  }
}

// The rock's radius of 1 plus the clearance: the distance at which the aim passes its centre.
constexpr float kRoom = 1.0F + game::RaceLine::kClearance;

// A rock at x = 0.5 is passed on the left, so the aim moves to 0.5 - kRoom; the mirrored rock
// gives the mirrored aim. At kRoom + 0.1 there is space enough and the target stands. The
// remaining rocks do not count because of their distance along the line or because they are
// inactive.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceLineTest,
    ::testing::Values(
        LineCase{"just right of the line: pass left", {0.5F, 0, 20}, true, 0.5F - kRoom},
        LineCase{"just left of the line: pass right", {-0.5F, 0, 20}, true, kRoom - 0.5F},
        LineCase{"clear of the line", {kRoom + 0.1F, 0, 20}, true, 0.0F},
        LineCase{"behind", {0, 0, -5}, true, 0.0F},
        LineCase{"past the target", {0, 0, 55}, true, 0.0F},
        LineCase{"beyond the look-ahead", {0, 0, 40}, true, 0.0F},
        LineCase{"blown up and gone", {0, 0, 20}, false, 0.0F}));

// Obstacles just inside or just outside each limit of the line, seen from a jet ski far from the
// origin, turned and tilted mid-stunt under a scaled parent: far obstacles are passed over
// quickly, and that must never pass over one the exact frame still counts.
struct EdgeCase {
  const char* what;
  Vec3 local;  // in the jet ski's own frame
  bool steers;
};

class RaceLineEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RaceLineEdgeTest, CountsObstaclesRightUpToEachLimit) {
  GameHarness h;
  h.LoadRaceFixture();
  engine::GameObject& carrier = h.scene().CreateObject("Carrier");
  // The scale makes the jet ski's local units differ from world metres: a rock at local distance
  // kReach is 2 kReach away in the world. A quick rejection by world distance has to allow for
  // that.
  carrier.transform().SetLocalScale(Vec3(2.0F));
  carrier.transform().SetPosition(Vec3(900.0F, 4.0F, -700.0F));
  carrier.transform().SetEulerAngles(Vec3(0.0F, 37.0F, 0.0F));
  engine::GameObject& ski = carrier.CreateChild("Ski");
  ski.transform().SetLocalPosition(Vec3(3.0F, 0.0F, 5.0F));
  ski.transform().SetLocalEulerAngles(Vec3(20.0F, 15.0F, 10.0F));
  engine::GameObject& rock = h.scene().CreateObject("Rock");
  // Placed through the jet ski's transform, so the local coordinates of the case hold despite
  // turn, tilt and scale.
  rock.transform().SetPosition(ski.transform().TransformPoint(GetParam().local));
  const std::array<game::Obstacle, 1> obstacles{game::Obstacle{&rock, 1.0F}};
  const Vec3 target = ski.transform().TransformPoint(Vec3(0.0F, 0.0F, 50.0F));
  const Vec3 aim = game::RaceLine::Aim(ski.transform(), target, obstacles, &ski);
  EXPECT_EQ(aim != target, GetParam().steers) << GetParam().what;
}

constexpr float kReach = game::RaceLine::kLookAhead;

// The cases sit 0.02 to either side of a limit: level with the jet ski, the look-ahead and the
// room. A rock 6 units up still counts, so height does not rule an obstacle out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceLineEdgeTest,
    ::testing::Values(EdgeCase{"just ahead, high above", {0.5F, 6.0F, 0.02F}, true},
                      EdgeCase{"just behind", {0.5F, 0.0F, -0.02F}, false},
                      EdgeCase{"just inside the look-ahead", {0.5F, 0.0F, kReach - 0.02F}, true},
                      EdgeCase{"just past the look-ahead", {0.5F, 0.0F, kReach + 0.02F}, false},
                      EdgeCase{"just inside the room", {kRoom - 0.02F, 0.0F, 20.0F}, true},
                      EdgeCase{"just outside the room", {kRoom + 0.02F, 0.0F, 20.0F}, false},
                      EdgeCase{"far off to the side", {-400.0F, 0.0F, 20.0F}, false}));

}  // namespace
