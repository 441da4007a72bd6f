#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The argument of a named operation: none, or one int, float, bool or text.
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

std::string ToString(const OperationArg& arg);

// One call of an action list: an operation on a component of a target object.
struct Action {
  GameObject* target = nullptr;
  std::string component;  // component type name, or "GameObject" for SetActive
  std::string operation;
  OperationArg argument;
};

// A list of operations with fixed arguments set in the scene, invoked in order.
struct ActionList {
  std::vector<Action> actions;
  void Invoke() const;
};

// A prefab file, instantiated at run time (the scene file names it by path).
struct Prefab {
  std::string path;
  bool IsSet() const { return !path.empty(); }
};

// Marks a reference the component's code uses without testing it: a scene must set it (a list:
// at least `minimum` entries, none of them null).
struct RequiredTag {
  std::size_t minimum = 1;
};
inline constexpr RequiredTag Required{};
constexpr RequiredTag RequiredAtLeast(std::size_t minimum) { return RequiredTag{minimum}; }

// A reference field, type-erased so that loaders and inspectors need not know the target type.
struct ReferenceSlot {
  std::string_view expectedType;
  std::function<bool(GameObject*)> assign;  // false when the object lacks the expected part
  std::function<GameObject*()> get;
  bool required = false;
};

struct ReferenceListSlot {
  std::string_view expectedType;
  std::function<void(std::size_t)> resize;
  std::function<bool(std::size_t, GameObject*)> assign;
  std::function<std::size_t()> size;
  std::function<GameObject*(std::size_t)> get;
  std::size_t minimum = 0;  // entries a scene must set; 0 when the list is optional
};

// The first component of the object that the predicate accepts.
Component* FindComponent(GameObject* object, bool (*matches)(const Component&));

template <class T>
struct ReferenceTraits {
  static T* From(GameObject* object) {
    return static_cast<T*>(FindComponent(
        object, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
  }
  static GameObject* Owner(T* value) { return &value->gameObject(); }
  static constexpr std::string_view kName = T::kTypeName;
};
template <>
struct ReferenceTraits<GameObject> {
  static GameObject* From(GameObject* object) { return object; }
  static GameObject* Owner(GameObject* value) { return value; }
  static constexpr std::string_view kName = "GameObject";
};
template <>
struct ReferenceTraits<Transform> {
  static Transform* From(GameObject* object);
  static GameObject* Owner(Transform* value);
  static constexpr std::string_view kName = "Transform";
};

// Each component declares its fields once with this visitor; loaders, inspectors and the
// scenario runner are visitors.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, int& value) = 0;
  virtual void Visit(std::string_view name, float& value) = 0;
  virtual void Visit(std::string_view name, bool& value) = 0;
  virtual void Visit(std::string_view name, std::string& value) = 0;
  virtual void Visit(std::string_view name, Vec2& value) = 0;
  virtual void Visit(std::string_view name, Vec3& value) = 0;
  virtual void Visit(std::string_view name, Color& value) = 0;
  virtual void Visit(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Visit(std::string_view name, std::vector<Vec3>& value) = 0;
  virtual void Visit(std::string_view name, ActionList& value) = 0;
  virtual void Visit(std::string_view name, Prefab& value) = 0;
  virtual void VisitReference(std::string_view name, ReferenceSlot slot) = 0;
  virtual void VisitReferenceList(std::string_view name, ReferenceListSlot slot) = 0;

  template <class E>
  requires std::is_enum_v<E>
  void Visit(std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    Visit(name, raw);
    value = static_cast<E>(raw);
  }

  template <class T>
  void Visit(std::string_view name, T*& ref) {
    VisitReference(name, SlotFor(ref));
  }
  template <class T>
  void Visit(std::string_view name, T*& ref, RequiredTag /*required*/) {
    ReferenceSlot slot = SlotFor(ref);
    slot.required = true;
    VisitReference(name, std::move(slot));
  }

  template <class T>
  void Visit(std::string_view name, std::vector<T*>& refs) {
    VisitReferenceList(name, SlotFor(refs));
  }
  template <class T>
  void Visit(std::string_view name, std::vector<T*>& refs, RequiredTag required) {
    ReferenceListSlot slot = SlotFor(refs);
    slot.minimum = required.minimum;
    VisitReferenceList(name, std::move(slot));
  }

 private:
  template <class T>
  static ReferenceSlot SlotFor(T*& ref) {
    return ReferenceSlot{ReferenceTraits<T>::kName,
                         [&ref](GameObject* object) {
                           ref = object ? ReferenceTraits<T>::From(object) : nullptr;
                           return object == nullptr || ref != nullptr;
                         },
                         [&ref]() { return ref ? ReferenceTraits<T>::Owner(ref) : nullptr; },
                         false};
  }

  template <class T>
  static ReferenceListSlot SlotFor(std::vector<T*>& refs) {
    return ReferenceListSlot{
        ReferenceTraits<T>::kName,
        [&refs](std::size_t n) { refs.assign(n, nullptr); },
        [&refs](std::size_t i, GameObject* object) {
          refs[i] = object ? ReferenceTraits<T>::From(object) : nullptr;
          return object == nullptr || refs[i] != nullptr;
        },
        [&refs]() { return refs.size(); },
        [&refs](std::size_t i) { return refs[i] ? ReferenceTraits<T>::Owner(refs[i]) : nullptr; },
        0};
  }
};

// The named operations of a component, for action lists, buttons, delayed calls and scripts.
class OperationTable {
 public:
  using Invoker = std::function<bool(const OperationArg&)>;

  template <class T>
  void Add(std::string_view name, T* self, void (T::*method)()) {
    Add(name, [self, method](const OperationArg& arg) {
      if (!std::holds_alternative<std::monostate>(arg)) return false;
      (self->*method)();
      return true;
    });
  }

  template <class T, class A>
  void Add(std::string_view name, T* self, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    Add(name, [self, method](const OperationArg& arg) {
      Arg value{};
      if (!Convert(arg, value)) return false;
      (self->*method)(value);
      return true;
    });
  }

  void Add(std::string_view name, Invoker invoker);

  enum class CallResult { Done, UnknownOperation, WrongArgument };
  CallResult Call(std::string_view name, const OperationArg& arg) const;
  bool Has(std::string_view name) const;

 private:
  static bool Convert(const OperationArg& arg, int& out);
  static bool Convert(const OperationArg& arg, float& out);
  static bool Convert(const OperationArg& arg, bool& out);
  static bool Convert(const OperationArg& arg, std::string& out);

  std::vector<std::pair<std::string, Invoker>> entries_;
};

}  // namespace engine
