#include <emscripten/emscripten.h>

#include "engine/platform/SdlPlatform.h"

namespace engine {

// A new tab that cannot reach back into the game's page (SDL's own opens one that can) and is not
// told where the player came from. The browser says nothing of a tab opened so, or blocked.
void SdlPlatform::OpenSafeAddress(const std::string& address) {
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
}

}  // namespace engine
