/*
 * Enters a collider in the physics world while it is enabled, and answers queries through its
 * world record or its game object.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::DescribeFields(FieldVisitor& v) {
  v.Visit("isTrigger", isTrigger);
  v.Visit("layer", layer);
  v.Visit("center", center);
}

void Collider::OnEnable() { engine().physics().Add(*this); }
void Collider::OnDisable() { engine().physics().Remove(*this); }

// Null until a step has placed the collider, and null again once the body's Rigidbody has left,
// even while the body's record remains.
Rigidbody* Collider::attachedRigidbody() const {
  return proxy_ != nullptr && proxy_->body != nullptr ? proxy_->body->rigidbody : nullptr;
}

const std::string& Collider::tag() const { return gameObject().tag(); }
bool Collider::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

}  // namespace engine
