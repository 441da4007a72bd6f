/*
 * Keeps requests for later reading: opened addresses pile up in call order, while the last
 * resolution replaces earlier ones.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace engine {

void HeadlessPlatform::OpenURL(const std::string& address) {
  opened_.push_back(address);
  Log::Info("Open address: " + address);
}

void HeadlessPlatform::SetResolution(int width, int height, bool fullscreen) {
  width_ = width;
  height_ = height;
  fullscreen_ = fullscreen;
}

}  // namespace engine
