/*
 * Keeps a marker object active exactly when the button beside it is not interactable, checking
 * each frame but switching the marker only on a change.
 */
#include "engine/ui/InteractableLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

void InteractableLook::Start() {
  button_ = gameObject().GetComponent<Button>();
  // Applied without comparing, since the marker's state in the scene may not match the flag's
  // initial value.
  if (button_ != nullptr) Apply(button_->interactable);
}

void InteractableLook::LateUpdate() {
  if (button_ != nullptr && button_->interactable != shownInteractable_) {
    Apply(button_->interactable);
  }
}

void InteractableLook::Apply(bool interactable) {
  shownInteractable_ = interactable;
  if (whileDisabled != nullptr) whileDisabled->SetActive(!interactable);
}

}  // namespace engine
