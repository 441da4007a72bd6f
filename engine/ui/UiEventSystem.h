#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Button;
class Component;
class Input;
class OnScreenAxisControl;
class Scene;

// The control a pointer at this canvas position would press in the drawn list, or nullptr:
// the topmost item there that belongs to a button or axis control, unless a visible image
// without one lies above it.
Component* TopmostControl(const UiDrawList& list, Vec2 position);

// Routes the frame's pointer events to the UI. A pointer going down hits the topmost drawn image
// under it (visible images block what lies below; texts never block) and goes to the nearest
// button or on-screen axis control on that object or its parents. A held button is drawn
// pressed and clicks when the pointer comes up over it again; a held axis control drives its
// axis until the pointer comes up. Several pointers work at once (steer and throttle).
// Run it once per frame after the platform's events and before the engine's frame.
class UiEventSystem {
 public:
  static constexpr int kMaxPointers = 10;

  void Process(Scene& scene, const Input& input);
  // The control a pointer at this canvas position would press, or nullptr.
  Component* HitTest(Scene& scene, Vec2 position);
  // Lets go of every held control, without clicks.
  void ReleaseAll();

 private:
  struct Hold {
    int pointer = -1;
    Button* button = nullptr;
    OnScreenAxisControl* pad = nullptr;
  };
  Component* Topmost(Vec2 position) const { return TopmostControl(list_, position); }
  void Press(int pointer, Component* target);
  void Release(Hold& hold, Vec2 position, bool click);
  void DropVanishedHolds(const Scene& scene);
  Hold* HoldOf(int pointer);

  UiDrawList list_;
  std::vector<Hold> holds_;
};

}  // namespace engine
