/*
 * Toggles an object's panel animation; a null object or one without a PanelAnimation is left
 * alone.
 */
#include "game/menu/SceneLinks.h"

#include "engine/ui/PanelAnimation.h"

namespace game {

void TogglePanelOf(engine::GameObject* object) {
  if (object == nullptr) return;
  if (auto* panel = object->GetComponent<engine::PanelAnimation>()) panel->Toggle();
}

}  // namespace game
