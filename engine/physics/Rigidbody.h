#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyProxy;

// How an added force or torque is read: a force (mass-scaled, over the step), an acceleration
// (over the step, mass ignored), an impulse (at once, mass-scaled) or a velocity change (at once,
// mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The axes a vector is given in: the world's, or the body object's own.
enum class Space { World, Self };

// A simulated body made of the colliders on its object and its descendants. Settings are plain
// fields and take effect at the next physics step. What the frames add accumulates and is applied
// over the next step, then cleared.
class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  // Bullet turns a body by at most about 39 radians per second at 50 steps a second.
  static constexpr float kSpinCeiling = 38.0F;

  float mass = 1.0F;
  float drag = 0.0F;          // linear: v <- v / (1 + drag * dt) each step
  float angularDrag = 0.05F;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;         // follows its transform, pushes dynamic bodies, feels nothing
  Vec3 centerOfMass{0.0F};          // in the object's own axes, metres from its origin
  float maxAngularVelocity = 7.0F;  // radians per second, at most kSpinCeiling
  // Locks about the body's own axes, whatever its heading.
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  void DescribeFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force, Space space = Space::World);
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force) {
    AddForce(force, mode, Space::Self);
  }
  // A force at a world point also turns the body about its centre of mass. The acceleration and
  // velocity-change modes act as the force or impulse that mass times the vector would be.
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force, Space space = Space::World);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force) {
    AddTorque(torque, mode, Space::Self);
  }

  // World velocities as of the last step, or as set since.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 angularVelocity);

  void SetCenterOfMass(Vec3 local) { centerOfMass = local; }
  void SetRotationLocks(bool x, bool y, bool z);
  void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity = radiansPerSecond; }
  Vec3 worldCenterOfMass() const;

  // Places the object; the body follows at the next step, keeping its velocity.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

 private:
  friend class PhysicsWorld;

  // Forces (or torques) the frames added since the last step, world axes, one sum per mode.
  struct Push {
    Vec3 force{0.0F};
    Vec3 acceleration{0.0F};
    Vec3 impulse{0.0F};
    Vec3 velocityChange{0.0F};

    void Add(Vec3 amount, ForceMode mode);
  };
  struct Pending {
    Push linear;
    Push angular;
  };

  Vec3 InWorld(Vec3 v, Space space) const;

  BodyProxy* proxy_ = nullptr;
  Pending pending_;
  Vec3 velocity_{0.0F};
  Vec3 angularVelocity_{0.0F};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
};

}  // namespace engine
