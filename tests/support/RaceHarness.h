/*
 * Puts an engine on test services, registers the engine's and the game's components and names the
 * build scenes, so that a test can load a race and step it frame by frame without a window. The
 * constructors all end in the one that takes services, where this setup is done. Construction asks
 * for no scene: a test loads one first, then advances it with Frames or Seconds and reaches
 * objects by path. A load or lookup that fails throws, with the file or path in the message.
 */
#pragma once

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/state/PreferenceStore.h"
#include "game/GameComponents.h"
#include "game/state/SavedProgress.h"

namespace test_support {

// A headless engine with every engine and game component, on in-memory services.
class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  GameHarness() : GameHarness(engine::EngineServices::ForTests()) {}
  // With a data folder, for what the game keeps in files (replays).
  explicit GameHarness(const std::filesystem::path& dataFolder)
      : GameHarness(WithDataFolder(dataFolder)) {}
  explicit GameHarness(engine::EngineServices services)
      : engine_(std::move(services), JETSKI_ASSET_DIR) {
    engine::RegisterEngineComponents(engine_.registry());
    game::RegisterGameComponents(engine_.registry());
    // The order counts: Record in RecordedRace.h opens the menu as scene 0.
    engine_.SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
  }

  engine::Engine& engine() { return engine_; }
  // Needs a loaded scene, since the pointer is dereferenced unchecked.
  engine::Scene& scene() { return *engine_.scene(); }
  game::SavedProgress progress() { return game::SavedProgress(engine_.prefs()); }
  // The local stand-ins that ForTests composes, for what only they record.
  engine::LocalAdService& ads() { return dynamic_cast<engine::LocalAdService&>(engine_.ads()); }
  // The cast to a reference throws std::bad_cast if the harness was given services with another
  // analytics class.
  const std::vector<std::string>& events() {
    return dynamic_cast<engine::LocalAnalyticsService&>(engine_.analytics()).Events();
  }

  // The small race fixture: three short levels built from tests/fixtures/race_levels.json.
  void LoadRaceFixture() { Load(std::filesystem::path(JETSKI_FIXTURE_DIR) / "race_fixture.json"); }
  void LoadRealRace() { Load(std::filesystem::path(JETSKI_ASSET_DIR) / "scenes/race.json"); }
  void Load(const std::filesystem::path& file) {
    if (!engine_.LoadSceneFile(file, 1)) throw std::runtime_error("cannot load " + file.string());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }
  // Rounds to the nearest whole frame, so a quotient just under an integer loses none: 1.6 s gives
  // 96 frames, 0.005 s gives 0.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* object = engine_.scene()->Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + path);
    return *object;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* component = Object(path).GetComponent<T>();
    if (component == nullptr) throw std::runtime_error(path + " lacks the component");
    return *component;
  }

 private:
  // Static because it runs while the constructor's arguments are built, before engine_ exists.
  static engine::EngineServices WithDataFolder(const std::filesystem::path& folder) {
    engine::EngineServices services = engine::EngineServices::ForTests();
    services.dataFolder = folder;
    return services;
  }

  engine::Engine engine_;
};

}  // namespace test_support
