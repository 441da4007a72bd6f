/*
 * Maps type names to functions that build the component; Register fills the map, and Create and
 * Has search it.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// Component types by the name scene files use.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register() {
    // Registering a name again replaces its factory.
    factories_[std::string(T::kTypeName)] = [] { return std::make_unique<T>(); };
  }
  std::unique_ptr<Component> Create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    // An unknown name gives null, so callers must check.
    return it == factories_.end() ? nullptr : it->second();
  }
  bool Has(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
