/*
 * Appends one captured frame per call and files each scripted press under the index of the frame
 * yet to come, until stopped.
 */
#include "engine/replay/InputRecorder.h"

#include "engine/core/GameObject.h"

namespace engine {

void InputRecorder::BeforeFrame(Input& input, double& realFrameTime) {
  if (!stopped_) track_.frames.push_back(CaptureFrame(input, realFrameTime));
}

void InputRecorder::ClickedBetweenFrames(const GameObject& control) {
  if (stopped_) return;
  track_.clicks.push_back({static_cast<std::uint32_t>(track_.frames.size()), control.Path()});
}

}  // namespace engine
