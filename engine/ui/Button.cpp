#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Click() {
  if (!interactable || !gameObject().activeInHierarchy()) return;
  onClick.Invoke();
}

}  // namespace engine
