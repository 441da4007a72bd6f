#pragma once

#include <cstdint>

namespace engine {

// The clocks of the frame loop. Scaled values stand still while the time scale is 0.
struct Time {
  static constexpr double kMaxRealFrameTime = 1.0 / 3.0;
  static constexpr double kFixedStep = 0.02;
  // Absorbs the rounding of summed frame times, so a 1 s wait ends on the 60th frame at 60 Hz.
  static constexpr double kWaitTolerance = 1e-6;

  double timeScale = 1.0;
  float deltaTime = 0.0F;          // scaled; the fixed step while physics steps run
  float unscaledDeltaTime = 0.0F;  // real, clamped
  double time = 0.0;               // scaled seconds since start
  double realtimeSinceStartup = 0.0;
  double fixedAccumulator = 0.0;
  std::uint64_t frameCount = 0;
  std::uint64_t stepCount = 0;  // physics steps run
};

}  // namespace engine
