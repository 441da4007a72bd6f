/*
 * Moves the ghost along the poses of the stored best run, sampled at the level's race time. Appear
 * picks the mesh and switches the object on, and Update then samples the run again each frame.
 */
#include "game/race/GhostRider.h"

#include "engine/core/GameObject.h"
#include "game/race/BestRun.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/services/Services.h"

namespace game {

void GhostRider::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("gc", gc, engine::Required);
  v.Visit("bestRun", bestRun, engine::Required);
  v.Visit("mesh", mesh, engine::Required);
}

void GhostRider::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("Appear", this, &GhostRider::Appear);
}

void GhostRider::Appear() {
  const RaceReplay* run = bestRun->Run();
  if (run == nullptr || run->run.poses.empty() || !Progress(*this).GhostOn()) return;
  // A run from a jet ski this game does not have rides the starter.
  const int jetSki = run->jetSki >= 1 && run->jetSki <= 3 ? run->jetSki : 1;
  mesh->mesh = "jetski" + std::to_string(jetSki);
  gameObject().SetActive(true);
  // Posed at once, so the ghost does not first show where its object was left.
  FollowRun();
}

void GhostRider::Update() { FollowRun(); }

void GhostRider::FollowRun() {
  const RaceReplay* run = bestRun->Run();
  if (run == nullptr) return;
  // The clock gives milliseconds and PoseAt takes seconds: 12340 becomes 12.34.
  const float seconds = static_cast<float>(gc->CurrentLevel()->RaceTimeMs()) / 1000.0F;
  const std::optional<RunPose> pose = run->run.PoseAt(seconds);
  // With no pose for this time the ghost keeps its last place.
  if (!pose) return;
  transform().SetPosition(pose->position);
  transform().SetRotation(pose->rotation);
}

}  // namespace game
