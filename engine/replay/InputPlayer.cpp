/*
 * Replaces live input and frame time with a recorded track, one frame per call; after the end it
 * supplies default input and zero time.
 */
#include "engine/replay/InputPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace engine {

void InputPlayer::BeforeFrame(Input& input, double& realFrameTime) {
  if (finished()) {
    RestoreFrame(FrameInput{}, input);
    realFrameTime = 0.0;
    return;
  }
  // Must run before next_ advances, since clicks are matched against the frame about to play.
  PressScriptedClicks();
  RestoreFrame(track_.frames[next_], input);
  realFrameTime = track_.frames[next_].realFrameTime;
  ++next_;
}

void InputPlayer::PressScriptedClicks() {
  // Clicks must be sorted by frame, as the first later one ends the loop.
  for (; nextClick_ < track_.clicks.size() && track_.clicks[nextClick_].frame <= next_;
       ++nextClick_) {
    const std::string& path = track_.clicks[nextClick_].path;
    GameObject* object = engine_.scene() ? engine_.scene()->Find(path) : nullptr;
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
      Log::Warning("Replay: no control at " + path + " to press");
      continue;
    }
    button->Click();
  }
}

}  // namespace engine
