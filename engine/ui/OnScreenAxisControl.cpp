/*
 * Sets a virtual axis while a pad is held and, on release or disable, passes it to another held
 * pad or back to the engine's own value.
 */
#include "engine/ui/OnScreenAxisControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void OnScreenAxisControl::Press() {
  if (!isActiveAndEnabled()) return;
  held_ = true;
  engine().input().SetAxis(axis, value);
}

void OnScreenAxisControl::Release() {
  // Disabling also lands here, and a pad that was not held must leave the axis untouched.
  if (!held_) return;
  // Cleared before the search, or this pad would find itself as still held.
  held_ = false;
  Input& input = engine().input();
  for (const OnScreenAxisControl* other : scene().FindObjectsOfType<OnScreenAxisControl>()) {
    if (other->held_ && other->axis == axis) {
      input.SetAxis(axis, other->value);
      return;
    }
  }
  input.SetAxis(axis, input.GetEngineAxis(axis));
}

void OnScreenAxisControl::OnDisable() { Release(); }

}  // namespace engine
