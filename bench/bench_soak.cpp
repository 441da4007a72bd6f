// A long headless session: races across all fifteen levels, each loaded from the menu, started,
// driven by the autopilot for a few seconds and lost, then back to the menu, as a player would
// go round. Reports resident memory after warm-up and its growth per 1,000 races, which should
// stay within 1 MB: nothing a race leaves behind may pile up over a session.
//
//   build/release/bench/bench_soak --benchmark_filter=Soak
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/state/PreferenceStore.h"
#include "game/GameComponents.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "game/state/SavedProgress.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRaceFrames = 180;
constexpr int kMenuFrames = 10;
constexpr int kWarmUpRaces = 1000;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

class Session {
 public:
  Session() : engine_(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR) {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterEngineComponents(engine_.registry());
    game::RegisterGameComponents(engine_.registry());
    engine_.SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
  }

  bool Race(int number) {
    game::SavedProgress(engine_.prefs()).SetLevelNo(number % 15 + 1);
    if (!engine_.LoadSceneNow(1)) return false;
    auto* gc = engine_.scene()->FindObjectOfType<game::GameController>();
    gc->GameStart();
    gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
    Frames(kRaceFrames);
    gc->LevelFailed("soak");
    Frames(1);
    if (!engine_.LoadSceneNow(0)) return false;
    Frames(kMenuFrames);
    return true;
  }

 private:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }

  engine::Engine engine_;
  // A scripted session reads the log the whole time.
  engine::LogCapture log_;
};

void BM_SoakRaces(benchmark::State& state) {
  const auto races = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Session session;
    int race = 0;
    for (; race < kWarmUpRaces; ++race) {
      if (!session.Race(race)) state.SkipWithError("a scene did not load");
    }
    const double warm = ResidentMegabytes();
    for (; race < kWarmUpRaces + races; ++race) {
      if (!session.Race(race)) state.SkipWithError("a scene did not load");
    }
    const double end = ResidentMegabytes();
    state.counters["rss_warm_MB"] = warm;
    state.counters["rss_end_MB"] = end;
    state.counters["growth_MB_per_1000_races"] = (end - warm) * 1000.0 / races;
  }
  state.counters["races_per_s"] =
      benchmark::Counter(static_cast<double>(races + kWarmUpRaces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoakRaces)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
