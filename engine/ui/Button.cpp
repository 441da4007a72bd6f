#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

Button::~Button() {
  if (focused_ == this) focused_ = nullptr;
}

void Button::Click() {
  if (!interactable || !gameObject().activeInHierarchy()) return;
  onClick.Invoke();
}

}  // namespace engine
