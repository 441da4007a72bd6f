#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* parentObject = owner_.parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 position) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(Quat rotation) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 world = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* p = parent();
  return p ? p->TransformPoint(world) : world;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDivide = [](float v, float s) { return s != 0.0F ? v / s : 0.0F; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0F), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0F), localScale_);
  const Transform* p = parent();
  return p ? p->LocalToWorldMatrix() * local : local;
}

}  // namespace engine
