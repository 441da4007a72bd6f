/*
 * Keeps an object's local pose and derives its world pose on demand. The setters store local
 * values and mark the subtree stale; World then rebuilds matrix, rotation and scale from the
 * parent's cache at the next read. World setters convert into the parent's space and go through
 * the local ones.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* parentObject = owner_.parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

Vec3 Transform::position() const {
  return owner_.parent() ? Vec3(World().matrix[3]) : localPosition_;
}

Quat Transform::rotation() const { return owner_.parent() ? World().rotation : localRotation_; }

Vec3 Transform::lossyScale() const { return owner_.parent() ? World().scale : localScale_; }

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  // The inverse must be replaced with every change of rotation, as InverseTransformPoint relies on
  // the pair matching.
  inverseLocalRotation_ = glm::inverse(localRotation_);
  Invalidate();
}

void Transform::RestoreLocalRotation(Quat exact) {
  localRotation_ = exact;
  inverseLocalRotation_ = glm::inverse(exact);
  Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  Invalidate();
}

void Transform::SetPosition(Vec3 position) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

// Undoes each level from the root down: translation, then rotation, then scale. Under an unrotated
// root at x = 10 with scale 2, world x = 14 becomes (14 - 10) / 2 = 2.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 unrotated = inverseLocalRotation_ * (inParent - localPosition_);
  // An axis scaled to 0 has no inverse; its coordinate becomes 0 instead of infinity or NaN.
  auto safeDivide = [](float v, float s) { return s != 0.0F ? v / s : 0.0F; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

const Transform::Cache& Transform::World() const {
  if (!stale_) return world_;
  // Translation times rotation times scale, written out: the same numbers without two full
  // matrix products.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale_[axis];
  local[3] = glm::vec4(localPosition_, 1.0F);
  if (const Transform* p = parent()) {
    const Cache& up = p->World();
    world_ = {up.matrix * local, glm::normalize(up.rotation * localRotation_),
              up.scale * localScale_};
  } else {
    world_ = {local, localRotation_, localScale_};
  }
  stale_ = false;
  return world_;
}

void Transform::Invalidate() {
  if (stale_) return;
  stale_ = true;
  // Several changes with no world read in between count once, because the early return above skips
  // the rest.
  ++changes_;
  for (const auto& child : owner_.children()) child->transform().Invalidate();
}

}  // namespace engine
