#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::DescribeFields(FieldVisitor& v) {
  v.Visit("mass", mass);
  v.Visit("drag", drag);
  v.Visit("angularDrag", angularDrag);
  v.Visit("useGravity", useGravity);
  v.Visit("isKinematic", isKinematic);
  v.Visit("centerOfMass", centerOfMass);
  v.Visit("maxAngularVelocity", maxAngularVelocity);
  v.Visit("freezeRotationX", freezeRotationX);
  v.Visit("freezeRotationY", freezeRotationY);
  v.Visit("freezeRotationZ", freezeRotationZ);
}

void Rigidbody::OnEnable() { engine().physics().Add(*this); }
void Rigidbody::OnDisable() { engine().physics().Remove(*this); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode, Space space) {
  const Vec3 f = space == Space::Self ? transform().rotation() * force : force;
  switch (mode) {
    case ForceMode::Force:
      pending_.force += f;
      break;
    case ForceMode::Acceleration:
      pending_.acceleration += f;
      break;
    case ForceMode::Impulse:
      pending_.impulse += f;
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += f;
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode, Space space) {
  const Vec3 t = space == Space::Self ? transform().rotation() * torque : torque;
  switch (mode) {
    case ForceMode::Force:
      pending_.torque += t;
      break;
    case ForceMode::Acceleration:
      pending_.angularAcceleration += t;
      break;
    case ForceMode::Impulse:
      pending_.angularImpulse += t;
      break;
    case ForceMode::VelocityChange:
      pending_.angularVelocityChange += t;
      break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  const Vec3 push = massFree ? force * mass : force;
  const ForceMode asMass = instant ? ForceMode::Impulse : ForceMode::Force;
  AddForce(push, asMass);
  AddTorque(glm::cross(worldPoint - worldCenterOfMass(), push), asMass);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  angularVelocitySet_ = true;
}

void Rigidbody::SetRotationLocks(bool x, bool y, bool z) {
  freezeRotationX = x;
  freezeRotationY = y;
  freezeRotationZ = z;
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass;
}

void Rigidbody::MovePosition(Vec3 position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(Quat rotation) { transform().SetRotation(rotation); }

}  // namespace engine
