#pragma once

#include <cstddef>

#include "engine/core/FrameTap.h"
#include "engine/replay/InputTrack.h"

namespace engine {

class Engine;

// Feeds a recorded track back, frame by frame: the recorded frame time and input replace the
// platform's, and the scripted presses happen again before the frame they came before.
class InputPlayer : public FrameTap {
 public:
  InputPlayer(Engine& engine, InputTrack track) : engine_(engine), track_(std::move(track)) {}

  void BeforeFrame(Input& input, double& realFrameTime) override;
  bool replaying() const override { return true; }

  // Once every frame was fed; later frames then run with no time passing and no input.
  bool finished() const { return next_ >= track_.frames.size(); }
  std::size_t nextFrame() const { return next_; }
  const InputTrack& track() const { return track_; }

 private:
  void PressScriptedClicks();

  Engine& engine_;
  InputTrack track_;
  std::size_t next_ = 0;
  std::size_t nextClick_ = 0;
};

}  // namespace engine
