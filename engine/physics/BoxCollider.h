/*
 * A box volume whose size holds full edge lengths under the object's scale; BuildShape halves them
 * for Bullet.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.0F};

  void DescribeFields(FieldVisitor& v) override {
    Collider::DescribeFields(v);
    v.Visit("size", size);
  }
  ColliderShape shape() const override { return BoxShape{size}; }
};

}  // namespace engine
