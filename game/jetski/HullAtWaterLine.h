#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FloatingObject;

// Keeps the drawn jet ski at the water line while its body dips under it. The float's uplift is
// a soft spring: a landing off a jump drives the body most of a metre down, and the rising
// uplift is damped, so for about a second only the rider would show in the splash. The body
// keeps its motion (the race runs as before); only the model rides up to the surface.
class HullAtWaterLine : public engine::Component {
  ENGINE_COMPONENT(HullAtWaterLine)
 public:
  engine::Transform* model = nullptr;
  FloatingObject* floating = nullptr;
  float maxLift = 1.2F;  // metres; deeper than this the model goes under with the body

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 rest_{0.0F};
};

}  // namespace game
