#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/PhysicsStep.h"

namespace engine {

class Collider;
class Rigidbody;

// The rigid-body world stepped by the frame loop (on Bullet). Bodies and colliders join when they
// are enabled on an active object and leave when switched off; the Bullet world itself only
// changes at the start of a step, so joining and leaving are safe at any time, report handlers
// included. A collider that leaves reports nothing more: no exit and no end for its pairs.
class PhysicsWorld final : public PhysicsStep {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);

  // Which collider layers meet (0..31, symmetric); all of them do at first.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // One fixed step of simulation: exactly one Bullet step of dt. Collects the step's trigger
  // entries and exits and contact starts and ends.
  void Step(float dt) override;
  // Hands the collected reports to the components of each collider's object and, for a collider
  // below its body's object, of the body's object too; disabled components receive them as well.
  void DispatchReports() override;

  // How far along the segment from -> to (0..1) it first meets a static solid collider; 1 when
  // nothing is in the way. Bodies and triggers are passed through.
  float StaticHitFraction(Vec3 from, Vec3 to) const;

  // Membership, called by the components themselves.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
