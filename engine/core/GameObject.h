#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, active switch, transform, components, children.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Active only when it and all its ancestors are.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject& CreateChild(std::string name);
  // Moves this object under another parent (nullptr: a scene root), keeping its world pose.
  void SetParent(GameObject* newParent, bool keepWorldPose = true);
  // Finds a descendant by a relative path "Child/Grandchild", whatever its active state.
  GameObject* FindChild(std::string_view path) const;
  // The path from the scene root, "Root/Child".
  std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }
  Component& AttachComponent(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* GetComponent(std::string_view typeName) const;

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  // This object's component, or the nearest ancestor's.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Scene;
  friend class Lifecycle;

  void PropagateActivation(bool active);
  std::unique_ptr<GameObject> DetachFromParent();

  Scene& scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
