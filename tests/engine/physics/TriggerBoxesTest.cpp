/*
 * Checks OverlapOfBoxes, which gives the overlap depth of two turned boxes and the axis along
 * which to part them. Hand-worked pairs fix the sign rules, then 2000 random pairs are held
 * against Bullet's own box-box detector. The last test steps a physics scene in which boxes meet a
 * trigger slab and counts the enter and exit reports. Throughout, a positive depth means overlap
 * and a negative one a gap.
 */
#include "engine/physics/TriggerBoxes.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

// The axis may have any length but zero, since it is normalised here. With the default arguments
// the pose is a plain shift without a turn.
btTransform Pose(btVector3 at, btVector3 axis = btVector3(0.0F, 1.0F, 0.0F), float degrees = 0.0F) {
  return btTransform(btQuaternion(axis.normalized(), btRadians(degrees)), at);
}

// The axis points from b towards a, the way a has to move to come clear. Along it, depth is the
// sum of both half extents minus the distance of the centres: a at x = 3 with unit halves gives 1
// + 1 - 3 = -1, a gap of 1 m.
TEST(TriggerBoxesTest, DepthAndAxisOfSimplePairs) {
  const btVector3 unit(1.0F, 1.0F, 1.0F);
  struct Case {
    const char* what;
    btTransform a;
    btVector3 halfA;
    btTransform b;
    btVector3 halfB;
    float depth;
    btVector3 axis;
  };
  const Case cases[] = {
      {"apart along x",
       Pose({3.0F, 0.0F, 0.0F}),
       unit,
       Pose({0.0F, 0.0F, 0.0F}),
       unit,
       -1.0F,
       {1.0F, 0.0F, 0.0F}},
      {"half inside from below",
       Pose({0.0F, -1.5F, 0.0F}),
       unit,
       Pose({0.0F, 0.0F, 0.0F}),
       unit,
       0.5F,
       {0.0F, -1.0F, 0.0F}},
      // The hull spans -0.55 to 0.15 m; the water tops out at 0: lifted 0.55 m it is clear.
      {"a hull in the water",
       Pose({4.0F, -0.2F, 7.0F}),
       btVector3(0.45F, 0.35F, 1.3F),
       Pose({0.0F, -1.5F, 0.0F}),
       btVector3(1500.0F, 1.5F, 1500.0F),
       0.55F,
       {0.0F, 1.0F, 0.0F}},
      // Turned 45 degrees, b reaches sqrt(2) along x: 1 + 1.414 - 2.5.
      {"a turned neighbour",
       Pose({2.5F, 0.0F, 0.0F}),
       unit,
       Pose({0.0F, 0.0F, 0.0F}, {0, 1, 0}, 45),
       unit,
       -0.0858F,
       {1.0F, 0.0F, 0.0F}},
  };
  for (const Case& c : cases) {
    const BoxOverlap overlap = OverlapOfBoxes(c.a, c.halfA, c.b, c.halfB);
    EXPECT_NEAR(overlap.depth, c.depth, 1e-3F) << c.what;
    // Both axes have unit length, so a dot product near 1 demands the same direction and the same
    // sign; an axis pointing from a to b would give -1 and fail.
    EXPECT_NEAR(overlap.axis.dot(c.axis), 1.0F, 1e-3F) << c.what;
  }
}

// Bullet's contact patch finds points exactly when the boxes overlap: the cheap test must agree
// on which pairs touch, edge against edge included.
TEST(TriggerBoxesTest, AgreesWithBulletsBoxBoxOnWhichPairsOverlap) {
  // Receives Bullet's contact points and keeps the deepest. Bullet reports penetration as a
  // negative distance, hence the change of sign. With no point at all, depth stays at minus
  // infinity, which counts as not touching.
  struct Deepest : btDiscreteCollisionDetectorInterface::Result {
    float depth = -SIMD_INFINITY;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar distance) override {
      depth = std::max(depth, -distance);
    }
  };
  // The fixed seed repeats the same pairs on every run, so a failing pair number can be looked up
  // again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
  std::uniform_real_distribution<float> size(0.2F, 1.5F);
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 2000; ++i) {
    const btVector3 halfA(size(random), size(random), size(random));
    const btVector3 halfB(size(random), size(random), size(random));
    btBoxShape boxA(halfA), boxB(halfB);
    // With no margin, the shapes have exactly the half extents that OverlapOfBoxes is given.
    boxA.setMargin(0.0F);
    boxB.setMargin(0.0F);
    // Adding 2 to one component keeps it at 1 or more, so the random axis can't come near zero
    // length before Pose normalises it.
    const btVector3 axisA(unit(random), unit(random), unit(random) + 2.0F);
    const btVector3 axisB(unit(random) + 2.0F, unit(random), unit(random));
    const btTransform a = Pose(btVector3(unit(random), unit(random), unit(random)) * 3.0F, axisA,
                               180.0F * unit(random));
    const btTransform b = Pose(btVector3(0.0F, 0.0F, 0.0F), axisB, 180.0F * unit(random));
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = a;
    input.m_transformB = b;
    Deepest bullet;
    btBoxBoxDetector(&boxA, &boxB).getClosestPoints(input, bullet, nullptr);
    const BoxOverlap ours = OverlapOfBoxes(a, halfA, b, halfB);
    // Pairs skipped here are not counted below either.
    if (std::abs(ours.depth) < 0.02F) continue;  // grazing: either answer is fair
    const bool touching = bullet.depth > 0.0F;
    EXPECT_EQ(ours.depth > 0.0F, touching) << "pair " << i << " depth " << ours.depth;
    (touching ? overlapping : apart)++;
    if (touching) {
      // The allowed difference grows with depth: 0.06 m when Bullet finds 0.1 m, but 0.15 m when
      // it finds 1 m.
      EXPECT_NEAR(ours.depth, bullet.depth, 0.05F + 0.1F * bullet.depth) << i;
    }
  }
  // Both outcomes must turn up often, or the agreement above would prove little: a set of pairs
  // that are all apart would pass with a test that always says no.
  EXPECT_GT(overlapping, 200);
  EXPECT_GT(apart, 200);
}

// A hull-sized box body crossing a trigger slab 2 m thick at 10 m/s, and one lying in it at rest:
// the trigger's own box pair reports as any other.
TEST(TriggerBoxesTest, ABoxCrossingATriggerBoxEntersAndLeavesOnce) {
  using Kind = physics_test::ReportLog::Kind;
  physics_test::PhysicsTestScene s;
  GameObject& volume = s.Object("Volume");
  GameObject& crossing = s.Object("Crossing", Vec3(-5.0F, 0.0F, 0.0F));
  GameObject& resting = s.Object("Resting", Vec3(0.0F, 3.0F, 0.0F));
  auto& slab = volume.AddComponent<BoxCollider>();
  slab.size = Vec3(2.0F, 10.0F, 10.0F);
  slab.isTrigger = true;
  auto& log = volume.AddComponent<physics_test::ReportLog>();
  // Both bodies get the same hull, so they differ in nothing but place and speed.
  for (GameObject* hull : {&crossing, &resting}) {
    hull->AddComponent<BoxCollider>().size = Vec3(0.9F, 0.7F, 2.6F);
    s.Body(*hull);
  }
  s.Body(crossing).SetVelocity({10.0F, 0.0F, 0.0F});
  s.Steps(25);  // 3 m along: inside
  // One enter for each body: the resting one starts inside the slab and is still reported, once.
  EXPECT_EQ(log.Count(Kind::TriggerEnter), 2);
  EXPECT_EQ(log.Count(Kind::TriggerExit), 0);
  s.Steps(50);
  EXPECT_EQ(log.Count(Kind::TriggerEnter), 2);
  // Asserted rather than expected, because the next line reads the last entry. That entry must be
  // the exit, so the resting body may not add a later one.
  ASSERT_EQ(log.Count(Kind::TriggerExit), 1);
  EXPECT_EQ(log.entries.back().otherObject, "Crossing");
  EXPECT_GT(crossing.transform().position().x, 5.0F) << "a trigger stops nothing";
}

}  // namespace
}  // namespace engine
