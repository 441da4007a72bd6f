/*
 * Opens addresses through SDL; a failure is only logged.
 */
#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

void SdlPlatform::OpenSafeAddress(const std::string& address) {
  // Zero means the launch worked, not that a page loaded.
  if (SDL_OpenURL(address.c_str()) != 0)
    Log::Warning(std::string("Open address failed: ") + SDL_GetError());
}

}  // namespace engine
