#include "game/jetski/Autopilot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/replay/RaceRecorder.h"
#include "game/ui/UIController.h"

namespace game {

void Autopilot::DescribeFields(engine::FieldVisitor& v) { v.Visit("gc", gc, engine::Required); }

float Autopilot::SteerToward(const engine::Transform& jetSki, engine::Vec3 target) {
  target.y = jetSki.position().y;
  const engine::Vec3 local = jetSki.InverseTransformPoint(target);
  // Behind the jet ski the sideways share is small; turn the short way round at full lock.
  if (local.z < 0.0F) return local.x < 0.0F ? -1.0F : 1.0F;
  return std::clamp(JetSkiController::SteerForBearing(local), -1.0F, 1.0F);
}

void Autopilot::OnEnable() {
  chain_ = gc->CurrentLevel()->Chain();
  // A replay of this race must hand the jet ski over at the same frame.
  if (gc->recorder() != nullptr) gc->recorder()->AutopilotEngaged();
}

engine::Transform* Autopilot::NextCheckpoint() const {
  for (Checkpoint* checkpoint : chain_) {
    if (!checkpoint->isTaken) return &checkpoint->transform();
  }
  return nullptr;
}

void Autopilot::Update() {
  engine::Input& input = engine().input();
  engine::Transform* target = NextCheckpoint();
  if (gc->currentBoat == nullptr || target == nullptr) {
    input.SetAxis("Vertical", 0.0F);
    input.SetAxis("Horizontal", 0.0F);
    return;
  }
  input.SetAxis("Vertical", 1.0F);
  // In the air the steering pitches a realistic jet ski; hold it level and let the flip
  // button do the stunts.
  const JetSkiController* jetSki = gc->CurrentJetSki();
  const float steer = SteerToward(gc->currentBoat->transform(), target->position());
  input.SetAxis("Horizontal", jetSki->inAir ? 0.0F : steer);
  PressFlipWhenAirborne();
}

void Autopilot::PressFlipWhenAirborne() {
  const JetSkiController* jetSki = gc->CurrentJetSki();
  const LevelManager* level = gc->CurrentLevel();
  if (!jetSki->inAir || level->stuntCurrent >= level->stuntTotal) return;
  if (jetSki->IsRoutineRunning("RotateX")) return;
  if (auto* flip = gc->uic->BF_button->GetComponent<engine::Button>()) flip->Click();
}

void Autopilot::OnDisable() {
  engine().input().SetAxis("Vertical", 0.0F);
  engine().input().SetAxis("Horizontal", 0.0F);
}

}  // namespace game
