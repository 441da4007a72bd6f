#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are derived
// through the parent chain once and cached until this object or an ancestor changes.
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
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  // Puts back a rotation read from localRotation() bit for bit, for a change that must leave no
  // trace: SetLocalRotation normalises, which can move the last bit of one already normal.
  void RestoreLocalRotation(Quat exact);

  // A root's world values are its local ones, read without filling the cache.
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

  Vec3 TransformPoint(Vec3 local) const { return Vec3(World().matrix * glm::vec4(local, 1.0F)); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  const glm::mat4& LocalToWorldMatrix() const { return World().matrix; }

  // Turns by the given angles about the object's own axes (Z, then X, then Y).
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

  // Counts the times the world pose went stale: unchanged means the object has not moved since.
  std::uint64_t changes() const { return changes_; }

 private:
  friend class GameObject;

  struct Cache {
    glm::mat4 matrix{1.0F};
    Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vec3 scale{1.0F};
  };

  const Cache& World() const;
  // Marks this subtree stale. A stale object's descendants are stale too (a world pose is only
  // derived after its parent's), so the walk stops at the first stale one.
  void Invalidate();

  GameObject& owner_;
  Vec3 localPosition_{0.0F};
  Quat localRotation_{1.0F, 0.0F, 0.0F, 0.0F};
  Quat inverseLocalRotation_{1.0F, 0.0F, 0.0F, 0.0F};  // worked out once a turn, not per point
  Vec3 localScale_{1.0F};
  mutable Cache world_;
  mutable bool stale_ = true;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
