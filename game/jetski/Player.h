#pragma once

#include "engine/core/Component.h"

namespace game {

// A simple mover: turns about its own Y axis and drives along its own Z axis from the engine's
// keyboard and controller axes "Horizontal" and "Vertical".
class Player : public engine::Component {
  ENGINE_COMPONENT(Player)
 public:
  float movementSpeed = 10.0F;  // metres per second at full input
  float turningSpeed = 60.0F;   // degrees per second at full input

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("movementSpeed", movementSpeed);
    v.Visit("turningSpeed", turningSpeed);
  }
  void Update() override;
};

}  // namespace game
