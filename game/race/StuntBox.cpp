/*
 * Turns a marker's entry into a trigger box into progress on the stunt that the scene's
 * StuntManager tracks, starting one first when none is running and the box is a flip box.
 */
#include "game/race/StuntBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Reports.h"
#include "game/race/StuntManager.h"

namespace game {

void StuntBox::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("sm", sm);
  v.Visit("pointType", pointType);
  v.Visit("isTaken", isTaken);
}

void StuntBox::Start() { sm = scene().FindObjectOfType<StuntManager>(); }

void StuntBox::OnTriggerEnter(const engine::TriggerReport& report) {
  if (report.otherObject->GetComponent<StuntManager>() == nullptr || sm == nullptr) return;
  if (!sm->isStarted && (pointType == Type::BackFlip || pointType == Type::FrontFlip)) {
    sm->InitializeBackFlip();
  }
  // Not an else branch: the box that has just started the stunt also counts as its first one
  // taken.
  if (sm->isStarted && !isTaken) {
    sm->StuntBoxTaken(&gameObject());
    isTaken = true;
  }
}

}  // namespace game
