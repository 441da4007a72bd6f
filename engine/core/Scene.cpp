/*
 * Owns a tree of objects through its roots and takes it down in two passes, on-disable first and
 * destruction second, before the memory goes. Destroy only queues an object; FlushDestroyed does
 * the work, so the object stays usable until then.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { TearDown(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr) return parent->CreateChild(std::move(name));
  roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  return *roots_.back();
}

std::vector<GameObject*> Scene::RootPointers() const {
  std::vector<GameObject*> result;
  result.reserve(roots_.size());
  for (const auto& root : roots_) result.push_back(root.get());
  return result;
}

GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    // Roots may share a name, so one that lacks the rest of the path does not end the search.
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* Scene::FindActiveByName(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& object) {
    // The walk cannot stop early, so the null check keeps the first match.
    if (found == nullptr && object.name() == name && object.activeInHierarchy()) found = &object;
  });
  return found;
}

void Scene::Destroy(GameObject& object) {
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &object) == pendingDestroy_.end()) {
    pendingDestroy_.push_back(&object);
  }
}

void Scene::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    // Taken off the queue before its hooks run, because those may queue more objects; the loop
    // picks them up.
    GameObject* object = pendingDestroy_.back();
    pendingDestroy_.pop_back();
    // A queued descendant of an object destroyed earlier in this flush is already gone.
    bool stillInScene = false;
    // Compares addresses only, as the queued pointer may already dangle.
    ForEachObject([&](GameObject& candidate) { stillInScene |= &candidate == object; });
    if (stillInScene) DestroyNow(*object);
  }
}

void Scene::DestroyNow(GameObject& object) {
  Lifecycle& lifecycle = engine_.lifecycle();
  auto disable = [&](GameObject& o) {
    for (const auto& component : o.components()) lifecycle.Deactivate(*component);
  };
  auto destroy = [&](GameObject& o) {
    for (const auto& component : o.components()) lifecycle.Destroy(*component);
  };
  VisitTree(object, disable);
  VisitTree(object, destroy);
  // Frees the subtree at the end of the scope, after its hooks have run.
  std::unique_ptr<GameObject> owned = object.DetachFromParent();
}

void Scene::TearDown() {
  Lifecycle& lifecycle = engine_.lifecycle();
  ForEachObject([&](GameObject& object) {
    for (const auto& component : object.components()) lifecycle.Deactivate(*component);
  });
  ForEachObject([&](GameObject& object) {
    for (const auto& component : object.components()) lifecycle.Destroy(*component);
  });
  // The queued pointers would dangle once the roots are freed.
  pendingDestroy_.clear();
  roots_.clear();
}

}  // namespace engine
