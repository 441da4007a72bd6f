/*
 * Keeps the local poses of the jet skis for the latest physics steps in a ring of rows, and blends
 * two neighbouring steps for a draw. FixedUpdate fills the ring under the count of steps done;
 * PlaceAt saves the current poses in now_ and moves the parts, and PutBack undoes that. When
 * PlaceAt returns false nothing has been moved, so there is nothing to put back.
 */
#include "game/replay/StepPoses.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/jetski/JetSkiController.h"

namespace game {

void StepPoses::Track() {
  tracked_ = true;
  for (JetSkiController* ski : scene().FindObjectsOfType<JetSkiController>()) {
    for (engine::GameObject* part : {&ski->gameObject(), ski->MeshBody}) {
      if (part != nullptr) parts_.push_back(&part->transform());
    }
  }
  kept_.resize(kSteps * parts_.size());
  now_.resize(parts_.size());
}

void StepPoses::FixedUpdate() {
  if (!tracked_) Track();
  const std::uint64_t step = time().stepCount;
  const std::size_t row = step % kSteps;
  keptStep_[row] = step;
  keptAny_[row] = true;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    kept_[row * parts_.size() + i] = {parts_[i], parts_[i]->localPosition(),
                                      parts_[i]->localRotation()};
  }
}

const StepPoses::Pose* StepPoses::After(std::uint64_t step) const {
  const std::size_t row = step % kSteps;
  if (!keptAny_[row] || keptStep_[row] != step) return nullptr;
  return &kept_[row * parts_.size()];
}

bool StepPoses::PlaceAt(double stepsBack) {
  if (!tracked_ || !(stepsBack > 0.0)) return false;
  const std::uint64_t last = time().stepCount;
  const auto whole = static_cast<std::uint64_t>(std::floor(stepsBack));
  // The first test keeps the unsigned subtraction below from wrapping past 0.
  if (whole + 1 > last || whole + 1 >= kSteps) return false;
  const Pose* from = After(last - whole - 1);
  const Pose* to = whole == 0 ? nullptr : After(last - whole);  // nullptr: as it is now
  if (from == nullptr || (whole > 0 && to == nullptr)) return false;
  // At 1.25 steps back, whole is 1, the blend runs from two steps back to one, and t is 0.75,
  // nearer the later pose.
  const auto t = static_cast<float>(1.0 - (stepsBack - static_cast<double>(whole)));
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    engine::Transform& part = *parts_[i];
    // Saved before the distance check, so PutBack has a pose for a skipped part too.
    now_[i] = {&part, part.localPosition(), part.localRotation()};
    const Pose& end = to != nullptr ? to[i] : now_[i];
    if (glm::distance(from[i].position, end.position) > kPutThereMetres) continue;
    part.SetLocalPosition(glm::mix(from[i].position, end.position, t));
    part.SetLocalRotation(engine::Slerp(from[i].rotation, end.rotation, t));
  }
  return true;
}

void StepPoses::PutBack() {
  for (const Pose& pose : now_) {
    pose.transform->SetLocalPosition(pose.position);
    pose.transform->RestoreLocalRotation(pose.rotation);
  }
}

}  // namespace game
