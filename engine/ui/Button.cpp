/*
 * Runs a button's actions when a click is accepted, and clears the shared focus when the focused
 * button is destroyed, so no dangling pointer stays behind.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PanelAnimation.h"

namespace engine {

Button::~Button() {
  if (focused_ == this) focused_ = nullptr;
}

void Button::Click() {
  if (!acceptsPress()) return;
  onClick.Invoke();
}

bool Button::acceptsPress() const {
  if (!interactable || !gameObject().activeInHierarchy()) return false;
  // Starts at the button's own object and climbs to the root, so a closing panel at any level
  // blocks the press.
  for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent()) {
    const auto* panel = object->GetComponent<PanelAnimation>();
    if (panel != nullptr && panel->isClosing()) return false;
  }
  return true;
}

}  // namespace engine
