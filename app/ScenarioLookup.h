#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// What a script names, or why it names nothing.
template <class T>
struct Lookup {
  T* found = nullptr;
  std::string error;
};

// An object by its path from the scene root, whatever its active state. The scene may be
// nullptr (nothing loaded).
Lookup<engine::GameObject> FindScriptObject(const engine::Scene* scene, std::string_view path);

// A component by type name on the object at path; the path "*" means the scene's one active
// object that carries such a component.
Lookup<engine::Component> FindScriptComponent(const engine::Scene* scene, std::string_view path,
                                              std::string_view typeName);

}  // namespace app
