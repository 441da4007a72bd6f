#include <SDL2/SDL.h>

#include "engine/platform/SdlPlatform.h"

namespace engine {

void SdlPlatform::PaceFrame() {
  if (targetFrameRate_ <= 0 || lastCounter_ == 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double wanted = 1.0 / targetFrameRate_;
  const auto elapsed = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
  };
  // Sleep to within a millisecond of the mark (sleeps overshoot), then spin the rest.
  const double sleep = wanted - elapsed() - 0.001;
  if (sleep > 0.0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
  while (elapsed() < wanted) {
  }
}

}  // namespace engine
