#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class BestRun;
class GameController;

// The race's times on screen: the best time and the next medal on the brief, the split at each
// checkpoint against the best run (green ahead, red behind, for two seconds), and the time,
// medal and gain on the best on the level complete panel.
class RaceTimesDisplay : public engine::Component {
  ENGINE_COMPONENT(RaceTimesDisplay)
 public:
  static constexpr double kSplitSeconds = 2.0;

  GameController* gc = nullptr;
  BestRun* bestRun = nullptr;
  engine::Text* briefBest = nullptr;
  engine::Text* completeTime = nullptr;
  engine::Text* completeMedal = nullptr;
  engine::Text* split = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void ShowSplit(std::size_t checkpoint);
  void ShowCompletion();
  engine::Routine HideSplit();

  int bestAtStart_ = 0;  // the stored best before this race
  std::size_t lapsShown_ = 0;
  bool completionShown_ = false;
};

}  // namespace game
