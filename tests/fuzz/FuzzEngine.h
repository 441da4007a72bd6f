#pragma once

#include <memory>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"

namespace fuzz {

// A headless engine on in-memory services with every component of the game, on the shipped
// assets, so prefab references resolve as they do in the game. Quiet: a fuzzer logs a lot.
inline std::unique_ptr<engine::Engine> MakeEngine() {
  engine::Log::SetStderrEnabled(false);
  auto made =
      std::make_unique<engine::Engine>(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR);
  engine::RegisterEngineComponents(made->registry());
  game::RegisterGameComponents(made->registry());
  made->SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
  return made;
}

}  // namespace fuzz
