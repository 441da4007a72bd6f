/*
 * Turns the object paths and component type names of a script into pointers into the scene, or
 * into an error text that says why there is none. FindScriptComponent uses FindOnlyActive for "*"
 * and FindScriptObject for a path. A null found comes with a filled error, so callers test found
 * and hand the error on.
 */
#include "app/ScenarioLookup.h"

#include "engine/core/Scene.h"

namespace app {
namespace {

Lookup<engine::Component> FindOnlyActive(const engine::Scene& scene, std::string_view typeName) {
  Lookup<engine::Component> result;
  int carriers = 0;
  scene.ForEachObject([&](engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    engine::Component* component = object.GetComponent(typeName);
    if (component == nullptr) return;
    if (++carriers == 1) result.found = component;
  });
  if (carriers == 0) result.error = "no active object carries " + std::string(typeName);
  if (carriers > 1) {
    // The walk kept the first carrier, which is dropped here so that an ambiguous "*" does not act
    // on whichever object came first. Three carriers give a null found and "3 active objects carry
    // ...".
    result.found = nullptr;
    result.error =
        std::to_string(carriers) + " active objects carry " + std::string(typeName) + ", not one";
  }
  return result;
}

}  // namespace

Lookup<engine::GameObject> FindScriptObject(const engine::Scene* scene, std::string_view path) {
  if (scene == nullptr) return {nullptr, "no scene is loaded"};
  engine::GameObject* object = scene->Find(path);
  if (object == nullptr) return {nullptr, "no object " + std::string(path)};
  return {object, ""};
}

Lookup<engine::Component> FindScriptComponent(const engine::Scene* scene, std::string_view path,
                                              std::string_view typeName) {
  if (scene == nullptr) return {nullptr, "no scene is loaded"};
  if (path == "*") return FindOnlyActive(*scene, typeName);
  const Lookup<engine::GameObject> object = FindScriptObject(scene, path);
  if (object.found == nullptr) return {nullptr, object.error};
  engine::Component* component = object.found->GetComponent(typeName);
  if (component == nullptr) {
    return {nullptr, std::string(path) + " has no " + std::string(typeName)};
  }
  return {component, ""};
}

}  // namespace app
