/*
 * Replaces Bullet's box-box collision for pairs with a trigger side. BoxBoxCreateFunc picks the
 * algorithm per pair; the trigger one runs OverlapOfBoxes on each pass and writes at most one
 * point into a contact manifold, so the presence of a point is what says the boxes overlap. The
 * manifold is either passed in or taken from the dispatcher, and own_ records which, deciding who
 * clears, lists and releases it.
 */
#include "engine/physics/TriggerBoxes.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace engine {
namespace {

// Unit axes this close to parallel give a cross product too short to normalise reliably, and the
// face axes already cover that direction.
constexpr float kParallel = 1e-3F;  // length below which a cross axis is skipped

class TriggerBoxBoxAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  TriggerBoxBoxAlgorithm(btPersistentManifold* shared,
                         const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1)
      : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(shared) {
    if (manifold_ == nullptr) {
      manifold_ =
          m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
      own_ = true;
    }
  }
  ~TriggerBoxBoxAlgorithm() override {
    if (own_) m_dispatcher->releaseManifold(manifold_);
  }
  TriggerBoxBoxAlgorithm(const TriggerBoxBoxAlgorithm&) = delete;
  TriggerBoxBoxAlgorithm& operator=(const TriggerBoxBoxAlgorithm&) = delete;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                        btManifoldResult* result) override {
    result->setPersistentManifold(manifold_);
    // Each pass starts empty, so a pair that has separated ends up with no point instead of
    // keeping its old one. A shared manifold may hold points of other shape pairs and is left
    // alone.
    if (own_) manifold_->clearManifold();
    // The casts are unchecked, so this algorithm must only be created for pairs of box shapes.
    const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
    const btTransform& pose0 = body0->getWorldTransform();
    const btTransform& pose1 = body1->getWorldTransform();
    const BoxOverlap overlap = OverlapOfBoxes(pose0, box0->getHalfExtentsWithMargin(), pose1,
                                              box1->getHalfExtentsWithMargin());
    // Kept a little apart as well, as Bullet keeps contact points, so that a hull skimming the
    // surface does not enter and leave the water every step.
    if (overlap.depth < -manifold_->getContactBreakingThreshold()) return;
    const btVector3 between = (pose0.getOrigin() + pose1.getOrigin()) * 0.5F;
    // Bullet counts distance as negative when penetrating, hence the sign: depth 0.2 is passed as
    // -0.2. The normal must point from the second body to the first, as axis does.
    result->addContactPoint(overlap.axis, between, -overlap.depth);
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // One means no hit before the end of the motion.
    return 1.0F;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (own_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_;
  bool own_ = false;
};

bool HasResponse(const btCollisionObjectWrapper* body) {
  return body->getCollisionObject()->hasContactResponse();
}

}  // namespace

// The separating-axis test on the fifteen axes, worked in a's frame: r holds b's axes there.
BoxOverlap OverlapOfBoxes(const btTransform& a, const btVector3& halfA, const btTransform& b,
                          const btVector3& halfB) {
  const btMatrix3x3& axesA = a.getBasis();
  const btMatrix3x3 r = axesA.transposeTimes(b.getBasis());
  btMatrix3x3 reach;  // |r|
  for (int i = 0; i < 3; ++i) reach[i] = r[i].absolute();
  const btVector3 between = a.getOrigin() - b.getOrigin();
  // A vector times a matrix multiplies by its transpose, which projects onto a's axes.
  const btVector3 t = between * axesA;  // in a's frame
  float best = SIMD_INFINITY;
  btVector3 axis(0.0F, 1.0F, 0.0F);  // in a's frame
  const auto consider = [&](float depth, const btVector3& onA) {
    // The smallest depth wins, and on a tie the earlier axis stays, so face axes go before edge
    // pairs.
    if (depth < best) {
      best = depth;
      axis = onA;
    }
  };
  for (int i = 0; i < 3; ++i) {
    // Depth is the sum of both half sizes along the axis less the distance between centres.
    // Aligned boxes of half size 1 with centres 1.5 apart give 1 + 1 - 1.5 = 0.5; 3 apart gives
    // -1, a gap.
    consider(halfA[i] + reach[i].dot(halfB) - std::abs(t[i]), btVector3(i == 0, i == 1, i == 2));
  }
  for (int j = 0; j < 3; ++j) {
    // Column j of r is b's axis j seen from a.
    const btVector3 column(r[0][j], r[1][j], r[2][j]);
    const btVector3 columnReach(reach[0][j], reach[1][j], reach[2][j]);
    consider(columnReach.dot(halfA) + halfB[j] - std::abs(t.dot(column)), column);
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The length of the cross product of two unit vectors whose cosine is r[i][j]; the max keeps
      // rounding from putting a negative number under the root.
      const float length = std::sqrt(std::max(0.0F, 1.0F - r[i][j] * r[i][j]));
      if (length < kParallel) continue;
      const float reachA = halfA[i1] * reach[i2][j] + halfA[i2] * reach[i1][j];
      const float reachB = halfB[j1] * reach[i][j2] + halfB[j2] * reach[i][j1];
      const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      // a's axis i crossed with b's axis j, in a's frame.
      const btVector3 cross =
          btVector3(i == 0, i == 1, i == 2).cross(btVector3(r[0][j], r[1][j], r[2][j]));
      // Reaches and distance were taken along the unnormalised cross product, so dividing by its
      // length makes this depth comparable with those of the face axes.
      consider((reachA + reachB - distance) / length, cross / length);
    }
  }
  btVector3 world = axesA * axis;
  // Depths use absolute distances, which lose the side, so the axis is flipped where needed to
  // point from b to a.
  if (world.dot(between) < 0.0F) world = -world;
  return {best, world};
}

btCollisionAlgorithm* BoxBoxCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  if (HasResponse(body0) && HasResponse(body1)) {
    return solid_.CreateCollisionAlgorithm(info, body0, body1);
  }
  // Built in the dispatcher's memory because Bullet destroys the algorithm and returns that memory
  // to the dispatcher itself; plain new would not match.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxBoxAlgorithm));
  return new (memory) TriggerBoxBoxAlgorithm(info.m_manifold, info, body0, body1);
}

}  // namespace engine
