#include "game/race/RaceClock.h"

#include <algorithm>
#include <cmath>

namespace game {

void RaceClock::Start(double now) {
  started_ = true;
  start_ = now;
  laps_.clear();
}

int RaceClock::ElapsedMs(double now) const {
  if (!started_) return 0;
  // Steps land on whole 20 ms; rounding keeps the sum of float steps from reading 19 ms.
  return static_cast<int>(std::lround(std::max(0.0, now - start_) * 1000.0));
}

int RaceClock::Lap(double now) {
  laps_.push_back(ElapsedMs(now));
  return laps_.back();
}

}  // namespace game
