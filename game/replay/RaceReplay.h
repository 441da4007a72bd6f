#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/replay/InputTrack.h"

namespace game {

// Where the player's jet ski was at a moment of the race (seconds since START).
struct RunPose {
  float time = 0.0F;
  engine::Vec3 position{0.0F};
  engine::Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
};

// The light part of a run that a ghost and split times need: no simulation, just times and
// where the jet ski went.
struct RunTrack {
  // Race time (milliseconds since START, paused time excluded) at each checkpoint taken.
  std::vector<int> checkpointMs;
  int finishMs = 0;  // race time when the race ended
  // Sampled every kPoseInterval of race time, in time order.
  std::vector<RunPose> poses;

  static constexpr float kPoseInterval = 0.1F;

  // The pose at race time t, interpolated between samples; the first or last before and after
  // them. Nullopt without samples.
  std::optional<RunPose> PoseAt(float t) const;
};

// One recorded race: how to run it again (the start state and every frame's input) and the
// run's track.
struct RaceReplay {
  std::string gameVersion;
  std::uint64_t levelHash = 0;
  int level = 1;
  int jetSki = 1;
  bool won = false;
  std::uint32_t seed = 0;
  // The clocks as they stood when the race scene was built.
  engine::Time start;
  // The frame before which a script handed the jet ski to the autopilot, if it did.
  std::optional<std::uint32_t> autopilotFrame;
  engine::InputTrack input;
  RunTrack run;
};

}  // namespace game
