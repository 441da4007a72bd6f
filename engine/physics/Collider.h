#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// Collider volumes in the collider object's own axes, before its scale.
struct BoxShape {
  Vec3 size;
};
struct SphereShape {
  float radius;
};
struct CapsuleShape {
  float radius;
  float height;   // end to end, caps included
  int direction;  // the long axis: 0 X, 1 Y, 2 Z
};
struct ConvexHullShape {
  std::span<const Vec3> points;
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexHullShape>;

// A volume in the physics world. On an object with a Rigidbody, or below one, it is part of that
// body; otherwise it is static and follows its object if the game moves it. A trigger reports
// what enters and leaves it and stops nothing. The fields and the object's scale are read at the
// first physics step after the collider is enabled on an active object; switch it off and on to
// change them.
class Collider : public Component {
 public:
  static constexpr int kLayerCount = 32;

  bool isTrigger = false;
  int layer = 0;  // 0..31; the world's layer matrix says which layers meet
  Vec3 center{0.0F};

  void DescribeFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  virtual ColliderShape shape() const = 0;

  // The body it is part of, nullptr when static or not yet in the world.
  Rigidbody* attachedRigidbody() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

 private:
  friend class PhysicsWorld;
  ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
