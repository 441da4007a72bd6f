/*
 * Gives the core tests a ready engine and two components to watch it with. Probe writes each hook
 * it receives into one shared journal, and Holder offers fields and an operation that can be set
 * and called by name. A test runs frames through CoreTest, then takes the journal and compares the
 * order of its entries.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::test {

// Every hook a Probe saw, in order, as "Object.Hook".
inline std::vector<std::string>& Journal() {
  // One list for the whole test program, which outlives each test; the CoreTest constructor
  // therefore empties it.
  static std::vector<std::string> journal;
  return journal;
}

// Notes each hook of its object in the journal; "Ping" and "Pong" are operations for delayed calls.
class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  int pings = 0;
  int pongs = 0;

  // Links each name to a method of this very object.
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Ping", this, &Probe::Ping);
    ops.Add("Pong", this, &Probe::Pong);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnGUI(Overlay& /*overlay*/) override { Note("OnGUI"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  // Only counted, unlike Ping, so it leaves no entry in the journal.
  void Pong() { ++pongs; }
  // An update on object A is noted as "A.Update". It needs the owning object's name, so the probe
  // must be attached to one.
  void Note(const std::string& what) { Journal().push_back(gameObject().name() + "." + what); }
};

enum class HolderMode { Off = 0, Low = 1, High = 2 };

// Declares a field of every kind a scene file can set.
class Holder : public Component {
  ENGINE_COMPONENT(Holder)
 public:
  // Each field starts at a plain known value, and the pointers at null, so a test can tell a field
  // that was set from one left alone.
  int count = 0;
  float speed = 0.0F;
  bool flag = false;
  std::string label;
  Vec2 size{0.0F};
  Vec3 offset{0.0F};
  Color tint{1.0F};
  std::vector<std::string> names;
  std::vector<Vec3> points;
  HolderMode mode = HolderMode::Off;
  ActionList actions;
  Prefab spawn;
  GameObject* target = nullptr;
  Transform* anchor = nullptr;
  Probe* probe = nullptr;
  std::vector<GameObject*> list;

  // Visitors reach a member only through this list, so a new field has to be added here as well.
  void DescribeFields(FieldVisitor& v) override {
    v.Visit("count", count);
    v.Visit("speed", speed);
    v.Visit("flag", flag);
    v.Visit("label", label);
    v.Visit("size", size);
    v.Visit("offset", offset);
    v.Visit("tint", tint);
    v.Visit("names", names);
    v.Visit("points", points);
    v.Visit("mode", mode);
    v.Visit("actions", actions);
    v.Visit("spawn", spawn);
    v.Visit("target", target);
    v.Visit("anchor", anchor);
    v.Visit("probe", probe);
    v.Visit("list", list);
  }
  void DescribeOperations(OperationTable& ops) override { ops.Add("Add", this, &Holder::Add); }
  // Adds to the count instead of replacing it, so repeated calls show: 2 and then 3 leave 5.
  void Add(int amount) { count += amount; }
};

// A headless engine on in-memory services whose asset folder is tests/fixtures/core.
class CoreTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  CoreTest() : engine_(EngineServices::ForTests(), JETSKI_FIXTURE_DIR "/core") {
    // Registered before the test body runs, so scenes loaded there can name both types.
    engine_.registry().Register<Probe>();
    engine_.registry().Register<Holder>();
    Journal().clear();
  }

  // The frame time is in seconds; 60 frames at the default make one second.
  void Frames(int count, double frameTime = kFrame) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(frameTime);
  }
  // Call it only once the engine has a scene, since the pointer is not checked.
  Scene& scene() { return *engine_.scene(); }
  // The journal since the last call.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> taken;
    // The swap hands over the entries and leaves the journal empty for the next call.
    taken.swap(Journal());
    return taken;
  }

  Engine engine_;
};

}  // namespace engine::test
