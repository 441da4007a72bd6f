/*
 * Flips the saved ghost setting on each toggle, then reads it back for the label, so the text
 * follows what is stored and not a copy kept here.
 */
#include "game/menu/GhostSwitch.h"

#include "game/services/Services.h"

namespace game {

void GhostSwitch::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("label", label, engine::Required);
}

void GhostSwitch::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("Toggle", this, &GhostSwitch::Toggle);
}

void GhostSwitch::Toggle() {
  SavedProgress progress = Progress(*this);
  progress.SetGhost(progress.GhostOn() ? 0 : 1);
  ShowChoice();
}

void GhostSwitch::ShowChoice() {
  label->text = Progress(*this).GhostOn() ? "GHOST: ON" : "GHOST: OFF";
}

}  // namespace game
