#pragma once

#include "engine/core/FrameTap.h"
#include "engine/replay/InputTrack.h"

namespace engine {

// Keeps what every frame saw, from the frame after it is installed until it is stopped.
class InputRecorder : public FrameTap {
 public:
  // Room for two minutes at 60 frames a second, so a race seldom grows the buffer.
  static constexpr std::size_t kReservedFrames = 7200;

  InputRecorder() { track_.frames.reserve(kReservedFrames); }

  void BeforeFrame(Input& input, double& realFrameTime) override;
  void ClickedBetweenFrames(const GameObject& control) override;

  void Stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  const InputTrack& track() const { return track_; }

 private:
  InputTrack track_;
  bool stopped_ = false;
};

}  // namespace engine
