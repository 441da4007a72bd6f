/*
 * Polls the touch state on each update and switches the object's direct children, not the object
 * itself.
 */
#include "engine/ui/TouchOnly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace engine {

void TouchOnly::Update() {
  const bool show = engine().input().usingTouch();
  for (const auto& child : gameObject().children()) child->SetActive(show);
}

}  // namespace engine
