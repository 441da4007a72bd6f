#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;
struct Time;
struct TriggerReport;
struct ContactReport;
class Overlay;

// Declares the type name a component is known by in scene files and action lists.
#define ENGINE_COMPONENT(Type)                         \
 public:                                               \
  static constexpr std::string_view kTypeName = #Type; \
  std::string_view TypeName() const override { return kTypeName; }

// A behaviour attached to an object. Every hook is optional.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual std::string_view TypeName() const = 0;

  virtual void DescribeFields(FieldVisitor& /*visitor*/) {}
  virtual void DescribeOperations(OperationTable& /*operations*/) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const TriggerReport& /*report*/) {}
  virtual void OnTriggerExit(const TriggerReport& /*report*/) {}
  virtual void OnCollisionEnter(const ContactReport& /*report*/) {}
  virtual void OnCollisionExit(const ContactReport& /*report*/) {}
  virtual void OnGUI(Overlay& /*overlay*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and past creation: receives the per-frame hooks.
  bool isActiveAndEnabled() const { return live_; }
  // Start has run.
  bool hasStarted() const { return started_; }

  // Runs a named operation of this component; logs and returns false when it cannot.
  bool CallOperation(std::string_view name, const OperationArg& arg = {});

  // Timed routines: the first step runs inside this call.
  void StartRoutine(std::string name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Delayed calls of named operations, in scaled time.
  void Invoke(std::string name, double delay);
  void InvokeRepeating(std::string name, double delay, double period);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class Lifecycle;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int liveIndex_ = -1;
};

}  // namespace engine
