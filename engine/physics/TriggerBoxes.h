#pragma once

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

namespace engine {

// How deep two boxes (centre poses and half sizes) overlap along the axis that separates them
// best: positive inside, negative apart (a lower bound of the gap). axis points from b to a.
struct BoxOverlap {
  float depth;
  btVector3 axis;
};
BoxOverlap OverlapOfBoxes(const btTransform& a, const btVector3& halfA, const btTransform& b,
                          const btVector3& halfB);

// Box pairs in which one side is a trigger only need to know that they overlap, not where they
// touch: a trigger has no contact response and reports only its starts and ends. Such pairs get
// one point at the overlap's depth instead of Bullet's clipped contact patch; solid pairs keep
// Bullet's algorithm.
class BoxBoxCreateFunc final : public btCollisionAlgorithmCreateFunc {
 public:
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;

 private:
  btBoxBoxCollisionAlgorithm::CreateFunc solid_;
};

}  // namespace engine
