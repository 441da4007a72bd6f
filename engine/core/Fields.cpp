/*
 * Runs operations that are named as text, and finds the parts of an object that reference fields
 * point to. An action list resolves each entry's target and component, then passes the stored
 * argument on. An operation table looks a name up and reports an unknown name or an unsuitable
 * argument as a call result.
 */
#include "engine/core/Fields.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The object must not be null; the reference slots test for that before they call.
Transform* ReferenceTraits<Transform>::From(GameObject* object) { return &object->transform(); }
GameObject* ReferenceTraits<Transform>::Owner(Transform* value) { return &value->gameObject(); }

// Components are tried in the order they were attached. ReferenceTraits casts the result without a
// further check, relying on the predicate to have tested the type.
Component* FindComponent(GameObject* object, bool (*matches)(const Component&)) {
  for (const auto& component : object->components()) {
    if (matches(*component)) return component.get();
  }
  return nullptr;
}

std::string ToString(const OperationArg& arg) {
  struct Printer {
    std::string operator()(std::monostate) const { return "(none)"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
  };
  return std::visit(Printer{}, arg);
}

void ActionList::Invoke() const {
  for (const Action& action : actions) {
    if (action.target == nullptr) {
      Log::Error("Action " + action.component + "." + action.operation + " has no target");
      continue;
    }
    // The active switch belongs to the object, not to a component, so it is handled before the
    // lookup. Without a bool argument the entry falls through to the component search.
    if (action.component == "GameObject" && action.operation == "SetActive" &&
        std::holds_alternative<bool>(action.argument)) {
      action.target->SetActive(std::get<bool>(action.argument));
      continue;
    }
    Component* component = action.target->GetComponent(action.component);
    if (component == nullptr) {
      Log::Error("Action target " + action.target->Path() + " has no " + action.component);
      continue;
    }
    component->CallOperation(action.operation, action.argument);
  }
}

// Duplicate names are not rejected; Call takes the first match, so an earlier entry hides a later
// one.
void OperationTable::Add(std::string_view name, Invoker invoker) {
  entries_.emplace_back(std::string(name), std::move(invoker));
}

OperationTable::CallResult OperationTable::Call(std::string_view name,
                                                const OperationArg& arg) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const auto& entry) { return entry.first == name; });
  if (it == entries_.end()) return CallResult::UnknownOperation;
  return it->second(arg) ? CallResult::Done : CallResult::WrongArgument;
}

bool OperationTable::Has(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry.first == name; });
}

bool OperationTable::Convert(const OperationArg& arg, int& out) {
  if (const int* v = std::get_if<int>(&arg)) {
    out = *v;
    return true;
  }
  return false;
}

// Whole numbers are accepted as well, so 3 becomes 3.0, while the int overload refuses a float. On
// false, out is left as it was.
bool OperationTable::Convert(const OperationArg& arg, float& out) {
  if (const float* v = std::get_if<float>(&arg)) {
    out = *v;
    return true;
  }
  if (const int* v = std::get_if<int>(&arg)) {
    out = static_cast<float>(*v);
    return true;
  }
  return false;
}

bool OperationTable::Convert(const OperationArg& arg, bool& out) {
  if (const bool* v = std::get_if<bool>(&arg)) {
    out = *v;
    return true;
  }
  return false;
}

bool OperationTable::Convert(const OperationArg& arg, std::string& out) {
  if (const std::string* v = std::get_if<std::string>(&arg)) {
    out = *v;
    return true;
  }
  return false;
}

}  // namespace engine
