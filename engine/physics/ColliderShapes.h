#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0.0F;  // for sharing a body's mass out among its colliders
};

// The Bullet shape of a collider volume under its object's scale.
BuiltShape BuildShape(const ColliderShape& shape, Vec3 scale);

// One solid of a body: its shape, volume and pose in the body object's axes.
struct MassPart {
  const btCollisionShape* shape;
  float volume;
  Pose pose;
};

// The body's moments of inertia about its centre of mass along the object's own axes, from its
// solids with the mass shared by volume. Products of inertia are dropped: the local locks need
// the body frame on the object's axes.
Vec3 InertiaDiagonal(std::span<const MassPart> parts, float mass, Vec3 centerOfMass);

}  // namespace engine
