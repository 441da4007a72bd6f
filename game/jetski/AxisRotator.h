#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Spins its object at a constant rate about its own axes (Z, then X, then Y).
class AxisRotator : public engine::Component {
  ENGINE_COMPONENT(AxisRotator)
 public:
  engine::Vec3 Axis{0.0F};  // degrees per second about the local X, Y and Z axes
  float smooth = 1.0F;      // speed factor

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("Axis", Axis);
    v.Visit("smooth", smooth);
  }
  void Update() override;
};

}  // namespace game
