#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/platform/SdlPlatform.h"

namespace engine {

// The browser runs each frame from its animation frame, which already paces them: waiting here
// would only hold the page up. A lower target draws on every second or third of its frames.
void SdlPlatform::PaceFrame() {
  static int applied = 1;
  const int interval = targetFrameRate_ > 0 ? std::clamp(60 / targetFrameRate_, 1, 4) : 1;
  if (interval == applied) return;
  applied = interval;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

}  // namespace engine
