#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMatrix.h"

// The physics world's own records of the bodies and colliders that joined it, and of the Bullet
// objects that stand for them. A record outlives its component by a little: it is marked departed
// at once and dropped once Bullet and the pending reports are done with it.
namespace engine {

class Collider;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

// What a Bullet collision object stands for; its user pointer.
struct CollisionOwner {
  BodyProxy* body = nullptr;          // the body it moves with; nullptr for a static collider
  ColliderProxy* collider = nullptr;  // its one collider; nullptr for a body's compound
  std::uint32_t layers = 0;           // layer bits of its colliders
  bool trigger = false;
};

struct ColliderProxy {
  Collider* collider = nullptr;  // nullptr once it left the world
  std::uint64_t id = 0;          // join order: sorts pairs and reports
  const LayerMatrix* layers = nullptr;
  int layer = 0;
  bool isTrigger = false;
  std::unique_ptr<btCollisionShape> shape;  // its user pointer is this record
  float volume = 0.0F;
  bool placed = false;            // part of the Bullet world (own object or compound child)
  BodyProxy* body = nullptr;      // host body; nullptr when static
  Pose relative;                  // pose in the host body object's axes
  Pose worldPose;                 // static: the pose last given to Bullet
  std::uint64_t poseChanges = 0;  // static: the transform's change count at that pose
  // Own Bullet object: static colliders and triggers. Solids of a body live in its compound.
  std::unique_ptr<btCollisionObject> object;
  CollisionOwner owner;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;  // nullptr once it left the world
  std::uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderProxy*> solids;  // by compound child index
  std::vector<ColliderProxy*> triggers;
  CollisionOwner owner;
  bool inWorld = false;
  bool rebuild = true;  // the set of solids changed
  // Settings as last given to Bullet.
  float mass = 0.0F;
  Vec3 centerOfMass{0.0F};
  std::array<bool, 3> locks{};
  bool kinematic = false;
  // The local pose last written to the object: anything else means the game moved it.
  Pose written;
  // Half this step's velocity change by gravity and drag, to move a falling body by the step's
  // mean velocity.
  btVector3 freeFlightShift{0.0F, 0.0F, 0.0F};
  bool touching = false;  // had contact points with a solid this step
};

}  // namespace engine
