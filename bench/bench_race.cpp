// A race as the game runs it, headless: loading the race scene from its file, and a 60 s race of
// the last level (the player on the autopilot, three AI rivals) simulated frame by frame; and the
// same level crowded to a hundred jet skis.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/state/PreferenceStore.h"
#include "game/GameComponents.h"
#include "game/jetski/Autopilot.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/state/SavedProgress.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine ready to load the race scene. The component types are registered and the level and
// boat are saved in the preferences first, so call Load only after construction.
struct RaceEngine {
  explicit RaceEngine(int level) : engine(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR) {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterEngineComponents(engine.registry());
    game::RegisterGameComponents(engine.registry());
    game::SavedProgress progress(engine.prefs());
    progress.SetLevelNo(level);
    progress.SetSelectedBoat(3);
  }
  bool Load() {
    return engine.LoadSceneFile(std::filesystem::path(JETSKI_ASSET_DIR) / "scenes/race.json", 1);
  }
  engine::Engine engine;
};

// The engine is built once outside the loop, so only the repeated loading is timed.
void BM_LoadRaceScene(benchmark::State& state) {
  RaceEngine race(15);
  for (auto _ : state) {
    if (!race.Load()) state.SkipWithError("race scene did not load");
  }
}
BENCHMARK(BM_LoadRaceScene)->Unit(benchmark::kMillisecond);

void BM_SixtySecondRace(benchmark::State& state) {
  for (auto _ : state) {
    // Building the engine, loading and starting the race stay off the clock.
    state.PauseTiming();
    RaceEngine race(15);
    if (!race.Load()) state.SkipWithError("race scene did not load");
    auto* gc = race.engine.scene()->FindObjectOfType<game::GameController>();
    gc->GameStart();
    gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
    state.ResumeTiming();
    // 3,600 frames of 1/60 s are the 60 simulated seconds.
    for (int frame = 0; frame < 3600; ++frame) race.engine.RunFrame(kFrame);
  }
  // Simulated seconds per measured second: five races are 300 simulated seconds, so 3 measured
  // seconds would give 100.
  state.counters["x_realtime"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixtySecondRace)->Unit(benchmark::kMillisecond)->Iterations(5);

// Level 15 with 99 rivals and the player (bench/crowded_scene.py, made by the build): 10 s of
// racing, timed per frame.
void BM_HundredJetSkis(benchmark::State& state) {
  const std::filesystem::path file = JETSKI_CROWDED_SCENE;
  for (auto _ : state) {
    state.PauseTiming();
    RaceEngine race(15);
    if (!race.engine.LoadSceneFile(file, 1)) state.SkipWithError("crowded scene did not load");
    auto* gc = race.engine.scene()->FindObjectOfType<game::GameController>();
    gc->GameStart();
    gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
    state.counters["jet_skis"] = static_cast<double>(
        race.engine.scene()->FindObjectsOfType<game::JetSkiController>().size());
    state.ResumeTiming();
    for (int frame = 0; frame < 600; ++frame) race.engine.RunFrame(kFrame);
  }
  state.counters["per_frame"] =
      benchmark::Counter(600.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HundredJetSkis)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
