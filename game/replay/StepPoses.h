#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// Where the jet skis stood after each of the last physics steps, so that the replay viewer can
// draw them at any moment between two steps: in slow motion a new picture every real frame, not
// one every few. It keeps the body and the model of every jet ski (the rider rides on the
// model). It only reads during the steps; a draw sets the poses in between and puts each back,
// bit for bit, before anything else runs, so the replayed race never sees them.
class StepPoses : public engine::Component {
  ENGINE_COMPONENT(StepPoses)
 public:
  // Steps kept: more than the longest frame holds.
  static constexpr std::size_t kSteps = 20;
  // Farther than this in one step, a jet ski was put there (a restart at a checkpoint): drawn
  // where it is, not gliding across.
  static constexpr float kPutThereMetres = 5.0F;

  // Runs before each step: the poses are then those the step before left.
  void FixedUpdate() override;

  // Draws with every jet ski where it was `stepsBack` steps before the last one (a fraction
  // lies between two steps); where it is when that is not known or not in the past.
  template <class Draw>
  void DrawAt(double stepsBack, Draw&& draw) {
    const bool moved = PlaceAt(stepsBack);
    draw();
    if (moved) PutBack();
  }

 private:
  struct Pose {
    engine::Transform* transform = nullptr;
    engine::Vec3 position{0.0F};
    engine::Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
  };
  void Track();
  // The poses kept after `step`, or nullptr.
  const Pose* After(std::uint64_t step) const;
  bool PlaceAt(double stepsBack);
  void PutBack();

  std::vector<engine::Transform*> parts_;
  std::vector<Pose> kept_;  // kSteps rows of one pose a part
  std::array<std::uint64_t, kSteps> keptStep_{};
  std::array<bool, kSteps> keptAny_{};
  std::vector<Pose> now_;  // what a draw puts back
  bool tracked_ = false;
};

}  // namespace game
