#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PanelAnimation.h"

namespace engine {

Button::~Button() {
  if (focused_ == this) focused_ = nullptr;
}

void Button::Click() {
  if (!acceptsPress()) return;
  // A press from inside a frame follows from that frame's input; one from a script does not.
  if (!engine().inFrame() && engine().frameTap() != nullptr) {
    engine().frameTap()->ClickedBetweenFrames(gameObject());
  }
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
