#include "game/race/BestRun.h"

#include "engine/core/Engine.h"
#include "game/race/GameController.h"
#include "game/replay/ReplayFolder.h"

namespace game {

void BestRun::DescribeFields(engine::FieldVisitor& v) { v.Visit("gc", gc, engine::Required); }

const RaceReplay* BestRun::Run() {
  if (!loaded_) {
    loaded_ = true;
    // A replay races as it was raced: the best run kept since may be that race itself.
    const auto& folder = engine().dataFolder();
    if (folder && !engine().replaying()) {
      run_ = LoadBestRun(*folder, gc->LevelNo, gc->levelHash());
    }
  }
  return run_ ? &*run_ : nullptr;
}

void BestRun::Use(std::optional<RaceReplay> run) {
  loaded_ = true;
  run_ = std::move(run);
}

}  // namespace game
