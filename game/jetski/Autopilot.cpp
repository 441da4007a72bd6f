#include "game/jetski/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/jetski/JetSkiController.h"
#include "game/jetski/RaceLine.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/replay/RaceRecorder.h"
#include "game/ui/UIController.h"

namespace game {

void Autopilot::DescribeFields(engine::FieldVisitor& v) { v.Visit("gc", gc, engine::Required); }

float Autopilot::SteerToward(const engine::Transform& jetSki, engine::Vec3 target) {
  // Moves the target to the jet ski's own height, so that a difference in height does not count.
  target.y = jetSki.position().y;
  const engine::Vec3 local = jetSki.InverseTransformPoint(target);
  // Behind the jet ski the sideways share is small; turn the short way round at full lock.
  if (local.z < 0.0F) return local.x < 0.0F ? -1.0F : 1.0F;
  return std::clamp(JetSkiController::SteerForBearing(local), -1.0F, 1.0F);
}

void Autopilot::OnEnable() {
  chain_ = gc->CurrentLevel()->Chain();
  ramps_.clear();
  CollectRamps(gc->CurrentLevel()->gameObject());
  // A replay of this race must hand the jet ski over at the same frame.
  if (gc->recorder() != nullptr) gc->recorder()->AutopilotEngaged();
}

void Autopilot::CollectRamps(const engine::GameObject& object) {
  if (object.CompareTag("Ramp")) ramps_.push_back(&object.transform());
  for (const auto& child : object.children()) CollectRamps(*child);
}

engine::Vec3 Autopilot::RampOnTheWay(const engine::Transform& boat, engine::Vec3 target) const {
  // A ramp counts when it is nearer than the checkpoint and within a gentle swerve of the line.
  constexpr float kSwerve = 0.5F;  // sideways share of the bearing, about 30 degrees
  const engine::Vec3 toTarget = boat.InverseTransformPoint(target);
  const float targetDistance = glm::length(engine::Vec3(toTarget.x, 0.0F, toTarget.z));
  for (const engine::Transform* ramp : ramps_) {
    const engine::Vec3 local = boat.InverseTransformPoint(ramp->position());
    const float distance = glm::length(engine::Vec3(local.x, 0.0F, local.z));
    if (local.z > 0.0F && distance < targetDistance && std::abs(local.x) < kSwerve * distance) {
      return ramp->position();
    }
  }
  return target;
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
  const engine::Transform& boat = gc->currentBoat->transform();
  const LevelManager& level = *gc->CurrentLevel();
  // While stunts are still owed, a ramp on the way is worth the detour.
  const engine::Vec3 goal = level.stuntCurrent < level.stuntTotal
                                ? RampOnTheWay(boat, target->position())
                                : target->position();
  // Players barge past rivals; the rivals are the ones that give way.
  const engine::Vec3 aim = RaceLine::Aim(boat, goal, level.CourseObstacles(), gc->currentBoat);
  const float steer = SteerToward(boat, aim);
  input.SetAxis("Horizontal", jetSki->inAir ? 0.0F : steer);
  PressFlipWhenAirborne();
}

void Autopilot::PressFlipWhenAirborne() {
  const JetSkiController* jetSki = gc->CurrentJetSki();
  const LevelManager* level = gc->CurrentLevel();
  if (level->stuntCurrent >= level->stuntTotal || !jetSki->CanStartFlip()) return;
  if (auto* flip = gc->uic->BF_button->GetComponent<engine::Button>()) flip->Click();
}

void Autopilot::OnDisable() {
  engine().input().SetAxis("Vertical", 0.0F);
  engine().input().SetAxis("Horizontal", 0.0F);
}

}  // namespace game
