/*
 * Runs component hooks in order and keeps the list of live components that the frame passes walk.
 * Activation appends to the list and queues the first-frame call; deactivation only blanks the
 * slot, so the other indexes hold during a pass, and Compact closes the gaps later. Flags on each
 * component make repeated calls do nothing.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Lifecycle::EndSceneBuild(const std::vector<GameObject*>& roots) {
  // Cleared first, because Activate returns at once while it is set.
  building_ = false;
  // Creation for every active object first, then on-enable; objects that a creation hook
  // activated have had both already.
  for (GameObject* root : roots) AwakeTree(*root);
  for (GameObject* root : roots) EnableTree(*root);
}

void Lifecycle::AwakeTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // The size is read again each round, so a component that a hook adds to this object is reached
  // too.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (!component.awoken_ && !component.destroyed_) {
      component.awoken_ = true;
      component.Awake();
    }
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) AwakeTree(*object.children()[i]);
}

void Lifecycle::EnableTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Activate(*object.components()[i]);
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) EnableTree(*object.children()[i]);
}

void Lifecycle::Activate(Component& component) {
  if (building_ || component.destroyed_) return;
  if (!component.gameObject().activeInHierarchy()) return;
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
    // Creation may have switched the object or the component off again.
    if (!component.gameObject().activeInHierarchy() || component.destroyed_) return;
  }
  if (!component.enabled_ || component.live_) return;
  // Marked and listed before OnEnable, so a hook that disables its own component finds it live and
  // takes it out properly.
  component.live_ = true;
  component.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&component);
  ++liveCount_;
  component.OnEnable();
  if (!component.started_) pendingStart_.push_back(&component);
}

void Lifecycle::Deactivate(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  live_[static_cast<std::size_t>(component.liveIndex_)] = nullptr;
  component.liveIndex_ = -1;
  --liveCount_;
  liveDirty_ = true;
  component.OnDisable();
}

void Lifecycle::Destroy(Component& component) {
  if (component.destroyed_) return;
  // On-disable has to come before the destruction hook, and Activate refuses the component once
  // destroyed_ is set.
  Deactivate(component);
  component.destroyed_ = true;
  std::replace(pendingStart_.begin(), pendingStart_.end(), &component,
               static_cast<Component*>(nullptr));
  if (component.awoken_) component.OnDestroy();
  Engine& engine = component.engine();
  engine.scheduler().StopRoutines(component);
  engine.scheduler().CancelInvokes(component);
}

void Lifecycle::RunStarts() {
  // Starts may activate more objects; those join the next round.
  while (!pendingStart_.empty()) {
    startScratch_.swap(pendingStart_);
    for (Component* component : startScratch_) {
      // A component switched off and on before its start is queued twice; started_ skips the
      // second entry. One that is off now is dropped, and enabling it queues it again.
      if (component == nullptr || component->started_ || !component->live_) continue;
      component->started_ = true;
      component->Start();
    }
    startScratch_.clear();
  }
}

template <class Hook>
void Lifecycle::ForEachLive(Hook hook) {
  // Components enabled during the pass wait for the next one.
  const std::size_t count = live_.size();
  // Walks by index, since a hook may enable components and make live_ reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = live_[i];
    if (component != nullptr && component->started_) hook(*component);
  }
}

void Lifecycle::RunFixedUpdates() {
  ForEachLive([](Component& component) { component.FixedUpdate(); });
}

void Lifecycle::RunUpdates() {
  ForEachLive([](Component& component) { component.Update(); });
}

void Lifecycle::RunLateUpdates() {
  ForEachLive([](Component& component) { component.LateUpdate(); });
}

void Lifecycle::RunOnGUI(Overlay& overlay) {
  ForEachLive([&overlay](Component& component) { component.OnGUI(overlay); });
}

void Lifecycle::Compact() {
  if (!liveDirty_) return;
  std::erase(live_, nullptr);
  // Deactivate finds its slot through liveIndex_: in [A, null, C], C moves from 2 to 1.
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = static_cast<int>(i);
  liveDirty_ = false;
}

}  // namespace engine
