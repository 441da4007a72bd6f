#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

// A scene or prefab file that cannot be built; the text names the file, object and field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds scenes and prefab instances from JSON files.
//
// An object: {"name", "tag", "active", "position", "rotation" (angles), "scale",
//             "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
// or a prefab instance: {"prefab": "file.json", the same keys to override, and
//             "overrides": {"Child/Path:Type.field": value, "Type.field": value,
//                           "Child/Path:tag": value (also active, position, rotation, scale)}}.
// References are "@Root/Child" from the scene root, "@./Child" from the object that holds the
// field, "@../Sibling" from its parent; null clears them.
class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  ~SceneLoader();

  // Logs the error and returns false when the file cannot be built.
  bool LoadScene(Scene& scene, const std::filesystem::path& file);
  // Why the last LoadScene failed.
  const std::string& lastError() const { return lastError_; }
  // Throws SceneError.
  void BuildScene(Scene& scene, const nlohmann::json& document, const std::string& origin);
  // Builds a prefab instance under the parent (nullptr: a scene root); nullptr on failure.
  GameObject* Instantiate(Scene& scene, const Prefab& prefab, GameObject* parent);

 private:
  const nlohmann::json& PrefabDefinition(const std::string& path);

  Engine& engine_;
  std::map<std::string, std::unique_ptr<nlohmann::json>> prefabCache_;
  std::string lastError_;
};

}  // namespace engine
