#pragma once

#include <memory>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "game/GameComponents.h"

namespace test_support {

// An engine with a real window (no frame cap) and the test services, every component
// registered: what the GL tests draw with. Null when no window opens.
inline std::unique_ptr<engine::Engine> MakeWindowedEngine(engine::SdlPlatform*& surface) {
  engine::DesktopOptions options;
  options.vsync = false;
  auto platform = engine::SdlPlatform::Create(options);
  surface = platform.get();
  if (!platform) return nullptr;
  engine::EngineServices services = engine::EngineServices::ForTests();
  services.platform = std::move(platform);
  auto engine = std::make_unique<engine::Engine>(std::move(services), JETSKI_ASSET_DIR);
  engine::RegisterEngineComponents(engine->registry());
  game::RegisterGameComponents(engine->registry());
  return engine;
}

}  // namespace test_support
