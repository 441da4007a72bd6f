#include "engine/ui/PanelAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void PanelAnimation::Awake() {
  if (!initialised_) Initialise();
}

void PanelAnimation::Initialise() {
  initialised_ = true;
  open_ = startOpen;
  progress_ = startOpen ? 1.0F : 0.0F;
}

void PanelAnimation::Toggle() {
  // A toggle from a component created earlier in the same scene build acts on the start state.
  if (!initialised_) Initialise();
  gameObject().SetActive(true);
  open_ = flash || !open_;
  // Closing a panel that never got to show ends at once.
  if (duration <= 0.0F || (!open_ && progress_ <= 0.0F)) {
    progress_ = open_ ? 1.0F : 0.0F;
    if (!open_) gameObject().SetActive(false);
  }
}

void PanelAnimation::Update() {
  if (flash && open_ && progress_ >= 1.0F) open_ = false;
  if (!animating()) return;
  const float step = duration > 0.0F ? time().unscaledDeltaTime / duration : 1.0F;
  progress_ = open_ ? std::min(1.0F, progress_ + step) : std::max(0.0F, progress_ - step);
  if (!open_ && progress_ <= 0.0F) gameObject().SetActive(false);
}

void PanelAnimation::OnDisable() {
  if (!isClosing()) return;
  progress_ = 0.0F;
  if (!gameObject().activeInHierarchy()) gameObject().SetActive(false);
}

float PanelAnimation::visibility() const {
  const float t = progress_;
  return t * t * (3.0F - 2.0F * t);
}

void TogglePanelOf(GameObject* object) {
  if (object == nullptr) return;
  if (auto* panel = object->GetComponent<PanelAnimation>()) panel->Toggle();
}

}  // namespace engine
