/*
 * Turns collider volumes into Bullet shapes and works out a body's inertia from them. BuildShape
 * picks the Build overload for the variant's type; each bakes the object's scale into the
 * dimensions and returns a volume beside the shape. InertiaDiagonal takes those volumes as weights
 * to split the body's mass among its solids.
 */
#include "engine/physics/ColliderShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Degenerate sizes still give Bullet a usable volume.
constexpr float kMinExtent = 1e-3F;
// Bullet rounds a hull out by its margin; a small one keeps ramps close to their points.
constexpr float kHullMargin = 0.01F;
// A body without solids spins like a ball half a metre across.
constexpr float kLoneBodyInertiaPerMass = 0.4F * 0.25F * 0.25F;
constexpr float kPi = std::numbers::pi_v<float>;

float BallVolume(float radius) { return 4.0F / 3.0F * kPi * radius * radius * radius; }

BuiltShape Build(const BoxShape& box, Vec3 scale) {
  // A mirrored scale counts by its size, and a flat side is thickened: (2, -1, 0) becomes (2, 1,
  // 0.001).
  const Vec3 size = glm::max(glm::abs(box.size * scale), Vec3(kMinExtent));
  return {std::make_unique<btBoxShape>(ToBullet(size * 0.5F)), size.x * size.y * size.z};
}

BuiltShape Build(const SphereShape& sphere, Vec3 scale) {
  const Vec3 s = glm::abs(scale);
  // A ball cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 3, 2) gives
  // 1.5.
  const float radius = std::max(std::abs(sphere.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
  return {std::make_unique<btSphereShape>(radius), BallVolume(radius)};
}

BuiltShape Build(const CapsuleShape& capsule, Vec3 scale) {
  const int axis = std::clamp(capsule.direction, 0, 2);
  const Vec3 s = glm::abs(scale);
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = std::max(std::abs(capsule.radius) * across, kMinExtent);
  // Bullet wants only the length between the cap centres: at unit scale, height 2 with radius 0.5
  // leaves 1. A height shorter than both caps leaves 0, a ball.
  const float cylinder = std::max(std::abs(capsule.height) * s[axis] - 2.0F * radius, 0.0F);
  std::unique_ptr<btCollisionShape> shape;
  if (axis == 0) {
    shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
  } else if (axis == 1) {
    shape = std::make_unique<btCapsuleShape>(radius, cylinder);
  } else {
    shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  }
  return {std::move(shape), kPi * radius * radius * cylinder + BallVolume(radius)};
}

BuiltShape Build(const ConvexHullShape& hull, Vec3 scale) {
  auto shape = std::make_unique<btConvexHullShape>();
  // The false puts off the bounds update, so it runs once after the last point.
  for (const Vec3& point : hull.points) shape->addPoint(ToBullet(point * scale), false);
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  btVector3 low;
  btVector3 high;
  shape->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 extent = high - low;
  // The bounding box stands in for the hull's volume; it only shares out mass.
  return {std::move(shape), extent.x() * extent.y() * extent.z()};
}

glm::mat3 Diagonal(Vec3 d) {
  glm::mat3 m(0.0F);
  m[0][0] = d.x;
  m[1][1] = d.y;
  m[2][2] = d.z;
  return m;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& shape, Vec3 scale) {
  return std::visit([scale](const auto& volume) { return Build(volume, scale); }, shape);
}

Vec3 InertiaDiagonal(std::span<const MassPart> parts, float mass, Vec3 centerOfMass) {
  if (parts.empty()) return Vec3(kLoneBodyInertiaPerMass * mass);
  float totalVolume = 0.0F;
  for (const MassPart& part : parts) totalVolume += part.volume;
  glm::mat3 inertia(0.0F);
  for (const MassPart& part : parts) {
    // Volumes 3 and 1 split a mass of 8 into 6 and 2; without any volume the parts share equally.
    const float share =
        totalVolume > 0.0F ? part.volume / totalVolume : 1.0F / static_cast<float>(parts.size());
    const float partMass = mass * share;
    btVector3 own;
    part.shape->calculateLocalInertia(partMass, own);
    const glm::mat3 turn = glm::mat3_cast(part.pose.rotation);
    // Turns the part's own moments from its axes into the body object's axes before they are
    // summed.
    inertia += turn * Diagonal(FromBullet(own)) * glm::transpose(turn);
    // Parallel axes: the part's offset from the centre of mass.
    const Vec3 d = part.pose.position - centerOfMass;
    // A part of mass 2 at offset (0, 3, 0) adds 18 about x and z and nothing about y.
    inertia += partMass * (glm::dot(d, d) * glm::mat3(1.0F) - glm::outerProduct(d, d));
  }
  return {inertia[0][0], inertia[1][1], inertia[2][2]};
}

}  // namespace engine
