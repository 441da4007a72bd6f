#pragma once

#include <vector>

#include "engine/core/Time.h"

namespace game {

// The time of one race in whole milliseconds from START. It runs on scaled time, so a pause
// stands still, and on the physics clock: a checkpoint taken during a step is timed at the end
// of that step, not at the frame that holds it, so a run and its replay read the same times.
class RaceClock {
 public:
  // The end of the last physics step run; inside a step, the end of that step.
  static double PhysicsNow(const engine::Time& time) { return time.time - time.fixedAccumulator; }

  void Start(double now);
  bool started() const { return started_; }
  // 0 before the start.
  int ElapsedMs(double now) const;
  // Records the time of the next checkpoint taken and returns it.
  int Lap(double now);
  // The checkpoint times so far, in order; the last one of a won race is its race time.
  const std::vector<int>& laps() const { return laps_; }
  int LastLapMs() const { return laps_.empty() ? 0 : laps_.back(); }

 private:
  bool started_ = false;
  double start_ = 0.0;
  std::vector<int> laps_;
};

}  // namespace game
