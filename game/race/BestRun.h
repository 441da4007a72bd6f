#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "game/replay/RaceReplay.h"

namespace game {

class GameController;

// The current level's best run, read once per race from the saved replays, for the ghost and
// the split times. None when no best run was kept yet, the file was refused (one log line), or
// a replay is playing.
class BestRun : public engine::Component {
  ENGINE_COMPONENT(BestRun)
 public:
  GameController* gc = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;

  const RaceReplay* Run();
  // Races against the given run instead of the saved one.
  void Use(std::optional<RaceReplay> run);

 private:
  bool loaded_ = false;
  std::optional<RaceReplay> run_;
};

}  // namespace game
