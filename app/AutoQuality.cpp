#include "app/AutoQuality.h"

#include "engine/state/PreferenceStore.h"
#include "game/state/SavedProgress.h"

namespace app {

bool AutoQuality::Watching() const {
  const game::SavedProgress progress(prefs_);
  return !progress.GraphicsChosen() && !progress.GraphicsMeasured() && progress.Graphics() != 0;
}

bool AutoQuality::Frame(Duration work, bool racing) {
  if (!racing) {
    raceFrames_ = slowFrames_ = 0;  // a race left early is watched again from its start
    return false;
  }
  if (raceFrames_ > kSettlingFrames + kWatchedFrames || !Watching()) return false;
  ++raceFrames_;
  if (raceFrames_ <= kSettlingFrames) return false;
  slowFrames_ += work > kFrameBudget ? 1 : 0;
  if (raceFrames_ < kSettlingFrames + kWatchedFrames) return false;
  game::SavedProgress progress(prefs_);
  progress.SetGraphicsMeasured();
  // More than half the frames missed their swap: the median frame is over budget.
  if (slowFrames_ * 2 <= kWatchedFrames) return false;
  progress.SetGraphics(0);
  return true;
}

}  // namespace app
