/*
 * Shared support for the physics tests: one class owns an engine with an empty scene, and a
 * component writes down the reports that its object receives. A test creates objects, gives them
 * bodies and colliders, advances time with Steps() and then reads transforms, velocities and log
 * entries. Reports arrive while Steps() runs, so a log is read between calls.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Reports.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// A scene built in code on a headless engine, run one physics step per frame.
class PhysicsTestScene {
 public:
  // Seconds per step: 50 steps make one second.
  static constexpr double kStep = 0.02;

  PhysicsTestScene()
      : engine_(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR),
        scene_(engine_.CreateEmptyScene()) {}

  engine::Engine& engine() { return engine_; }
  engine::PhysicsWorld& physics() { return engine_.physics(); }

  engine::GameObject& Object(std::string name, engine::Vec3 position = engine::Vec3(0.0F),
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& object = scene_.CreateObject(std::move(name), parent);
    // The position is relative to the parent when one is given, and to the world otherwise.
    object.transform().SetLocalPosition(position);
    return object;
  }

  // A dynamic body without gravity or drag unless the test says otherwise.
  engine::Rigidbody& Body(engine::GameObject& object, float mass = 1.0F, bool gravity = false) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.mass = mass;
    body.useGravity = gravity;
    body.angularDrag = 0.0F;
    return body;
  }

  // Each frame of exactly one fixed step runs FixedUpdate, one physics step and its reports.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kStep);
  }

 private:
  // Must stay declared before scene_, which is initialised from it.
  engine::Engine engine_;
  engine::Scene& scene_;
};

// Records the physics reports its object receives.
class ReportLog : public engine::Component {
  ENGINE_COMPONENT(ReportLog)
 public:
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct Entry {
    Kind kind;
    // The receiving side's collider, which may sit on a child of the object that holds the log.
    const engine::Collider* collider;
    const engine::Collider* other;
    // Kept as a copied string, so a check by name needs no access to the other object later.
    std::string otherObject;
    engine::Vec3 point;
    engine::Vec3 normal;
  };

  std::vector<Entry> entries;

  int Count(Kind kind) const {
    int count = 0;
    for (const Entry& entry : entries) count += entry.kind == kind ? 1 : 0;
    return count;
  }

  void OnTriggerEnter(const engine::TriggerReport& r) override { Add(Kind::TriggerEnter, r); }
  void OnTriggerExit(const engine::TriggerReport& r) override { Add(Kind::TriggerExit, r); }
  void OnCollisionEnter(const engine::ContactReport& r) override {
    entries.push_back(
        {Kind::CollisionEnter, r.collider, r.other, r.otherObject->name(), r.point, r.normal});
  }
  void OnCollisionExit(const engine::ContactReport& r) override {
    entries.push_back(
        {Kind::CollisionExit, r.collider, r.other, r.otherObject->name(), r.point, r.normal});
  }

 private:
  // Trigger reports are logged without a contact point or normal, so both are stored as zero and
  // mean nothing for these kinds.
  void Add(Kind kind, const engine::TriggerReport& r) {
    entries.push_back(
        {kind, r.collider, r.other, r.otherObject->name(), engine::Vec3(0.0F), engine::Vec3(0.0F)});
  }
};

}  // namespace physics_test
