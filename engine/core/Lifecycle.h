#pragma once

#include <vector>

namespace engine {

class Component;
class GameObject;
class Overlay;

// Drives the hooks of components: creation, enabling, first frame, per-frame and per-step calls,
// disabling and destruction, in the documented order.
class Lifecycle {
 public:
  // While a scene is being built, activation is deferred until the whole tree exists.
  void BeginSceneBuild() { building_ = true; }
  void EndSceneBuild(const std::vector<GameObject*>& roots);
  bool building() const { return building_; }

  // The object became active in the hierarchy, or the component was enabled.
  void Activate(Component& component);
  // The object became inactive in the hierarchy, or the component was disabled.
  void Deactivate(Component& component);
  void Destroy(Component& component);

  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void RunOnGUI(Overlay& overlay);
  void Compact();

  std::size_t LiveCount() const { return liveCount_; }

 private:
  void AwakeTree(GameObject& object);
  void EnableTree(GameObject& object);
  template <class Hook>
  void ForEachLive(Hook hook);

  bool building_ = false;
  std::vector<Component*> live_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  std::size_t liveCount_ = 0;
  bool liveDirty_ = false;
};

}  // namespace engine
