#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Keeps a physics body afloat: below floatHeight over the water an uplift grows from nothing to
// one gravity at the surface, and on further down, damped by the vertical speed. The uplift does
// not scale with mass, so heavier bodies ride lower. Also keeps the whole metres above the water
// that the side camera zooms by.
class FloatingObject : public engine::Component {
  ENGINE_COMPONENT(FloatingObject)
 public:
  static constexpr engine::Vec3 kCenterOfMass{0.0F, -0.3F, 0.0F};

  float waterLevel = 0.0F;
  float floatHeight = 0.0F;  // must be above 0 for any uplift
  engine::Vec3 buoyancyCentreOffset{0.0F};
  float bounceDamp = 0.0F;
  engine::Rigidbody* rb = nullptr;
  engine::Transform* _cacheTransform = nullptr;
  int height = 0;
  engine::Transform* COM = nullptr;  // not used

  void DescribeFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  void ApplyUplift(engine::Vec3 position);
};

}  // namespace game
