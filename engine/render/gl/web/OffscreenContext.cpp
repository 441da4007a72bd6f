#include "engine/render/gl/OffscreenContext.h"

namespace engine::gl {

// The page has the one WebGL context of its canvas.
std::unique_ptr<OffscreenContext> OffscreenContext::StartDriver(const char* /*library*/) {
  return nullptr;
}

}  // namespace engine::gl
