#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

// A tree of objects, loaded by build index.
class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> RootPointers() const;

  // "Root/Child/Grandchild" from the scene root, whatever the active state.
  GameObject* Find(std::string_view path) const;
  // The first active object with this name anywhere in the scene.
  GameObject* FindActiveByName(std::string_view name) const;

  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&found](GameObject& object) {
      if (found == nullptr && object.activeInHierarchy()) found = object.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachObject([&found](GameObject& object) {
      if (!object.activeInHierarchy()) return;
      for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
      }
    });
    return found;
  }

  // Depth first, parents before children.
  template <class Visit>
  void ForEachObject(Visit visit) const {
    for (const auto& root : roots_) VisitTree(*root, visit);
  }

  // Destroys the object and its subtree at the end of the frame.
  void Destroy(GameObject& object);
  void FlushDestroyed();
  // Runs on-disable and destruction hooks for everything; the scene is then empty.
  void TearDown();

 private:
  friend class GameObject;

  template <class Visit>
  static void VisitTree(GameObject& object, Visit& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.children().size(); ++i) {
      VisitTree(*object.children()[i], visit);
    }
  }
  void DestroyNow(GameObject& object);

  Engine& engine_;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> pendingDestroy_;
};

}  // namespace engine
