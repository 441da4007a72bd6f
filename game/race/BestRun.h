#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class GameController;

// Where the player's jet ski was at a moment of a race, in milliseconds from START.
struct PoseSample {
  int ms = 0;
  engine::Vec3 position{0.0F};
  engine::Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
};

// What the ghost and the split times need of the level's best recorded run.
struct RunRecord {
  int jetSki = 1;
  std::vector<int> checkpointMs;  // the time at each checkpoint taken, in order
  std::vector<PoseSample> poses;  // in time order
};

// The pose between the two samples around `ms`, held at the ends of the track.
PoseSample PoseAt(std::span<const PoseSample> poses, int ms);

// The current level's best run, read once per race from the saved replays; none when there is
// no best replay yet or it could not be read.
class BestRun : public engine::Component {
  ENGINE_COMPONENT(BestRun)
 public:
  GameController* gc = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;

  const RunRecord* Run();
  // Races against the given run instead of the saved one.
  void Use(std::optional<RunRecord> run);

 private:
  bool loaded_ = false;
  std::optional<RunRecord> run_;
};

}  // namespace game
