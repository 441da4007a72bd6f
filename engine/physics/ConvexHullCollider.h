#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a set of points (a ramp's wedge, a rock), rounded out by a centimetre.
class ConvexHullCollider final : public Collider {
  ENGINE_COMPONENT(ConvexHullCollider)
 public:
  std::vector<Vec3> points;

  void DescribeFields(FieldVisitor& v) override {
    Collider::DescribeFields(v);
    v.Visit("points", points);
  }
  ColliderShape shape() const override { return ConvexHullShape{points}; }
};

}  // namespace engine
