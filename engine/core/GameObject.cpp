/*
 * Keeps the scene tree and tells the lifecycle when components become active or inactive. Parents
 * own their children and the scene owns the roots, so moving an object hands its ownership from
 * one list to another. Switching, moving and attaching all compare or check the state of the whole
 * ancestor chain, so that hooks run when the effective state changes and not merely the object's
 * own switch.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* object = this; object; object = object->parent_) {
    if (!object->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the object stays inactive either way, so just the switch changes
  // and no hooks run.
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive) PropagateActivation(active);
}

void GameObject::PropagateActivation(bool active) {
  Lifecycle& lifecycle = scene_.engine().lifecycle();
  Scheduler& scheduler = scene_.engine().scheduler();
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // Each component is owned through a pointer, so this reference stays good when a hook makes
    // the vector grow.
    Component& component = *components_[i];
    if (active) {
      lifecycle.Activate(component);
    } else {
      lifecycle.Deactivate(component);
      scheduler.StopRoutines(component);
    }
    // A hook may have flipped the switch back; the later call has done its own propagation.
    if (activeInHierarchy() != active) return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // A child that is itself switched off is inactive before and after, so its whole subtree is
    // skipped.
    if (child.activeSelf_) child.PropagateActivation(active);
    if (activeInHierarchy() != active) return;
  }
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(scene_, std::move(name));
  child->parent_ = this;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

// The returned pointer is the sole owner, and dropping it would destroy the object. parent_ still
// names the old parent until SetParent changes it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& sibling) { return sibling.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // cannot move under its own descendant
  }
  // State and world pose depend on the ancestors, so they are read before the move.
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  std::unique_ptr<GameObject> self = DetachFromParent();
  parent_ = newParent;
  transform_.Invalidate();
  (newParent ? newParent->children_ : scene_.roots_).push_back(std::move(self));
  if (keepWorldPose) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  }
  // Comes after the pose is restored, so hooks see the object in place. An active object moved
  // under an inactive parent has wasActive true, so false is propagated.
  if (activeInHierarchy() != wasActive) PropagateActivation(!wasActive);
}

// For "A/B" the first round matches "A" and leaves "B". The first child with a matching name is
// taken without backtracking, so a second "A" is not searched. An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  // On an inactive object the component waits until PropagateActivation reaches it. The owner is
  // set above, before any hook can run.
  if (activeInHierarchy()) scene_.engine().lifecycle().Activate(ref);
  return ref;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& component : components_) {
    if (component->TypeName() == typeName) return component.get();
  }
  return nullptr;
}

}  // namespace engine
