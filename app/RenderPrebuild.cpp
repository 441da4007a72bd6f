/*
 * Launches the asset build on construction; Take moves the future out, leaving assets_ empty.
 */
#include "app/RenderPrebuild.h"

namespace app {

RenderPrebuild::RenderPrebuild()
    : assets_(std::async(std::launch::async, [] { return engine::RenderAssets::Build({}); })) {}

std::future<std::unique_ptr<engine::RenderAssets>> RenderPrebuild::Take() {
  return std::move(assets_);
}

}  // namespace app
