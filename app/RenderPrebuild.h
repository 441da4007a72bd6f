#pragma once

#include <future>
#include <memory>

#include "engine/render/RenderAssets.h"

namespace app {

// The renderer's assets (font tiers, textures with their mip levels, meshes), built on a worker
// thread from the first moment of a windowed run: opening the window and its GL context takes
// most of a tenth of a second, mostly spent waiting, and the assets are ready by the time the
// renderer wants them. Owns the build until the renderer takes it; an untaken build is waited
// for when this goes, so the worker never outlives the run.
class RenderPrebuild {
 public:
  // Starts building at once.
  RenderPrebuild();

  // The build, for the renderer to wait on when it first needs it. Once only.
  std::future<std::unique_ptr<engine::RenderAssets>> Take();

 private:
  std::future<std::unique_ptr<engine::RenderAssets>> assets_;
};

}  // namespace app
