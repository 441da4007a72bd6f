#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values are derived
// through the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  void SetLocalRotation(Quat rotation) { localRotation_ = glm::normalize(rotation); }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = EulerToQuat(degrees); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

  Vec3 forward() const { return Forward(rotation()); }
  Vec3 right() const { return Right(rotation()); }
  Vec3 up() const { return Up(rotation()); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  glm::mat4 LocalToWorldMatrix() const;

  // Turns by the given angles about the object's own axes (Z, then X, then Y).
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

 private:
  GameObject& owner_;
  Vec3 localPosition_{0.0F};
  Quat localRotation_{1.0F, 0.0F, 0.0F, 0.0F};
  Vec3 localScale_{1.0F};
};

}  // namespace engine
