/*
 * Gathers what callers ask of a body between physics steps. Forces and torques are turned into
 * world axes and summed by mode in pending_, velocities are stored with a flag marking them as
 * set, and moves go straight to the transform. The body joins the physics world when enabled and
 * leaves it when disabled.
 */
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

void Rigidbody::Push::Add(Vec3 amount, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force += amount;
      break;
    case ForceMode::Acceleration:
      acceleration += amount;
      break;
    case ForceMode::Impulse:
      impulse += amount;
      break;
    case ForceMode::VelocityChange:
      velocityChange += amount;
      break;
  }
}

// Uses the rotation at the time of the call, so turning the object later does not redirect a push
// already added.
Vec3 Rigidbody::InWorld(Vec3 v, Space space) const {
  return space == Space::Self ? transform().rotation() * v : v;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode, Space space) {
  pending_.linear.Add(InWorld(force, space), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode, Space space) {
  pending_.angular.Add(InWorld(torque, space), mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  // Scaling by mass first gives the cross product below a real force or impulse. With mass 2, an
  // acceleration of (0, 3, 0) applied one metre along x from the centre becomes force (0, 6, 0)
  // and torque (0, 0, 6).
  const Vec3 push = massFree ? force * mass : force;
  const ForceMode asMass = instant ? ForceMode::Impulse : ForceMode::Force;
  AddForce(push, asMass);
  AddTorque(glm::cross(worldPoint - worldCenterOfMass(), push), asMass);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  // The flag tells a value set here from one left by the last step.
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
  // The offset is turned with the object but not scaled by it.
  return transform().position() + transform().rotation() * centerOfMass;
}

void Rigidbody::MovePosition(Vec3 position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(Quat rotation) { transform().SetRotation(rotation); }

}  // namespace engine
