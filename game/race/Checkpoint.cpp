/*
 * Reacts to jet skis entering one gate of the course. An AI rider is pointed at the next gate on
 * each entry, while the player's entry counts once: it switches on the next gate, informs the
 * LevelManager, runs the linked actions and hides the marker. The marker is a tube made in Start,
 * or else the object's first child.
 */
#include "game/race/Checkpoint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Reports.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/LevelManager.h"

namespace game {

void Checkpoint::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("NextCheckPoint", NextCheckPoint);
  v.Visit("lm", lm, engine::Required);
  v.Visit("isTaken", isTaken);
  v.Visit("OnCheckpointTaken", OnCheckpointTaken);
  v.Visit("checkPointTube", checkPointTube);
}

void Checkpoint::Start() {
  if (!checkPointTube.IsSet()) return;
  // Hidden before the copy is attached, while the front child is still the scene's own marker.
  if (!gameObject().children().empty()) gameObject().children().front()->SetActive(false);
  engine::GameObject* copy = engine().loader().Instantiate(scene(), checkPointTube, nullptr);
  if (copy == nullptr) return;
  copy->transform().SetPosition(transform().position());
  copy->transform().SetRotation(engine::Quat(1.0F, 0.0F, 0.0F, 0.0F));
  copy->SetParent(&gameObject(), true);
  copy->transform().SetLocalPosition(engine::Vec3(0.0F));
  copy->SetActive(true);
  go = &copy->transform();
}

void Checkpoint::OnTriggerEnter(const engine::TriggerReport& report) {
  engine::GameObject& other = *report.otherObject;
  if (other.CompareTag("AI")) {
    auto* ai = other.GetComponentInParent<JetSkiController>();
    if (ai != nullptr) ai->ReachedCheckpoint(transform());
    // At the last gate there is no next one, so the rider keeps its present Waypoint.
    if (ai != nullptr && NextCheckPoint != nullptr) ai->Waypoint = &NextCheckPoint->transform();
  }
  // Tested after the AI branch, so riders are still guided through a gate the player has taken.
  if (!other.CompareTag("PlayerMesh") || isTaken) return;
  if (NextCheckPoint != nullptr) NextCheckPoint->SetActive(true);
  isTaken = true;
  lm->CheckPointTaken();
  OnCheckpointTaken.Invoke();
  HideMarker();
}

void Checkpoint::HideMarker() {
  if (go != nullptr) {
    go->gameObject().SetActive(false);
  } else if (!gameObject().children().empty()) {
    gameObject().children().front()->SetActive(false);
  }
}

}  // namespace game
