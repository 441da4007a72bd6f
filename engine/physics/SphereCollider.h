/*
 * A collider shaped as a sphere; shape() builds it from the current radius, which is visited after
 * the base fields.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5F;

  void DescribeFields(FieldVisitor& v) override {
    Collider::DescribeFields(v);
    v.Visit("radius", radius);
  }
  ColliderShape shape() const override { return SphereShape{radius}; }
};

}  // namespace engine
