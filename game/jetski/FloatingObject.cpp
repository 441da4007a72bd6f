/*
 * Awake caches the body and transform, and each physics step then pushes the body at its buoyancy
 * centre and refreshes height from the same position. Without a Rigidbody the push is skipped, but
 * height is still kept.
 */
#include "game/jetski/FloatingObject.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void FloatingObject::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("waterLevel", waterLevel);
  v.Visit("floatHeight", floatHeight);
  v.Visit("buoyancyCentreOffset", buoyancyCentreOffset);
  v.Visit("bounceDamp", bounceDamp);
  v.Visit("rb", rb);
  v.Visit("_cacheTransform", _cacheTransform);
  v.Visit("height", height);
  v.Visit("COM", COM);
}

void FloatingObject::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  _cacheTransform = &transform();
}

void FloatingObject::FixedUpdate() {
  const engine::Vec3 position = _cacheTransform->position();
  if (rb != nullptr) ApplyUplift(position);
  // Truncation goes toward zero: 2.9 above the water gives 2, and both 0.7 and -0.7 give 0.
  height = static_cast<int>(std::trunc(position.y - waterLevel));
}

void FloatingObject::ApplyUplift(engine::Vec3 position) {
  rb->SetCenterOfMass(kCenterOfMass);
  // A zero floatHeight would divide by zero and fling the body: no uplift at all then.
  if (floatHeight <= 0.0F) return;
  const engine::Vec3 actionPoint = position + _cacheTransform->rotation() * buoyancyCentreOffset;
  // With floatHeight 2, a point 1 above the water gives k = 0.5, one at the surface 1 and one 1
  // below 1.5. At 2 or more above, k is not positive and the push stops.
  const float k = 1.0F - (actionPoint.y - waterLevel) / floatHeight;
  if (k <= 0.0F) return;
  // Rising reduces the push and sinking increases it, which calms the bobbing.
  const engine::Vec3 uplift = -engine().physics().gravity() * (k - rb->velocity().y * bounceDamp);
  rb->AddForceAtPosition(uplift, actionPoint, engine::ForceMode::Force);
}

}  // namespace game
