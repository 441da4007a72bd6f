#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5F;
  float height = 2.0F;  // end to end, caps included
  int direction = 1;    // the long axis: 0 X, 1 Y, 2 Z

  void DescribeFields(FieldVisitor& v) override {
    Collider::DescribeFields(v);
    v.Visit("radius", radius);
    v.Visit("height", height);
    v.Visit("direction", direction);
  }
  ColliderShape shape() const override { return CapsuleShape{radius, height, direction}; }
};

}  // namespace engine
