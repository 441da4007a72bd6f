/*
 * Starts the asset build as an async task and hands its future over, leaving the member empty.
 */
#include "app/RenderPrebuild.h"

#include "engine/core/Background.h"

namespace app {

RenderPrebuild::RenderPrebuild()
    : assets_(std::async(engine::kBesideLaunch, [] { return engine::RenderAssets::Build({}); })) {}

std::future<std::unique_ptr<engine::RenderAssets>> RenderPrebuild::Take() {
  return std::move(assets_);
}

}  // namespace app
