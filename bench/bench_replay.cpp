// What recording a race costs: a 60 s headless race of the last level (the player on the
// autopilot, three AI rivals) with and without its recorder, the size of the replay file per
// minute of race (headless frames, and windowed ones whose every frame time differs), the
// time to encode it, and what a 5 s jump back in the replay viewer takes at the end of that race
// (the race scene built again and the recorded frames run up to 5 s before the end, undrawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "game/replay/RaceRecorder.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayViewer.h"
#include "game/state/SavedProgress.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRaceFrames = 3600;

double HeadlessFrame(int) { return 1.0 / 60.0; }
// A window's frame times: never twice the same.
double WindowedFrame(int frame) {
  return 1.0 / 75.0 + std::fmod(frame * 0.618034, 1.0) * (1.0 / 50.0 - 1.0 / 75.0);
}

struct Race {
  explicit Race(bool record) : engine(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR) {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterEngineComponents(engine.registry());
    game::RegisterGameComponents(engine.registry());
    engine.SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
    game::SavedProgress progress(engine.prefs());
    progress.SetLevelNo(15);
    progress.SetSelectedBoat(3);
    engine.LoadSceneFile(std::filesystem::path(JETSKI_ASSET_DIR) / "scenes/race.json", 1);
    gc = engine.scene()->FindObjectOfType<game::GameController>();
    if (!record) engine.SetFrameTap(nullptr);
    for (int i = 0; i < 100; ++i) engine.RunFrame(1.0 / 60.0);
    engine.scene()->Find("UI/BriefPanel/StartButton")->GetComponent<engine::Button>()->Click();
    gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
  }
  // Seconds of wall-clock for the race's frames.
  template <class FrameTime>
  double Run(FrameTime frameTime) {
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < kRaceFrames; ++frame) engine.RunFrame(frameTime(frame));
    if (gc->recorder() != nullptr && engine.frameTap() != nullptr) gc->recorder()->Finish(true);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  engine::Engine engine;
  game::GameController* gc = nullptr;
};

void BM_RecordingCost(benchmark::State& state) {
  double bare = 1e9;
  double recorded = 1e9;
  for (auto _ : state) {
    bare = std::min(bare, Race(false).Run(HeadlessFrame));
    Race race(true);
    const double seconds = race.Run(HeadlessFrame);
    recorded = std::min(recorded, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["bare_ms"] = bare * 1e3;
  state.counters["recorded_ms"] = recorded * 1e3;
  state.counters["overhead_pct"] = (recorded - bare) / bare * 100.0;
}
BENCHMARK(BM_RecordingCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_ReplaySize(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  Race race(true);
  race.Run(windowed ? WindowedFrame : HeadlessFrame);
  const game::RaceReplay& replay = *race.gc->recorder()->finished();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = game::ReplayFile::Encode(replay).size();
    benchmark::DoNotOptimize(bytes);
  }
  const double minutes = static_cast<double>(replay.run.finishMs) / 60000.0;
  state.counters["race_s"] = minutes * 60.0;
  state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
  state.counters["kb_per_min"] = static_cast<double>(bytes) / 1024.0 / minutes;
  state.counters["poses"] = static_cast<double>(replay.run.poses.size());
}
BENCHMARK(BM_ReplaySize)->Arg(0)->Arg(1)->ArgName("windowed")->Unit(benchmark::kMicrosecond);

void BM_RewindFiveSeconds(benchmark::State& state) {
  std::optional<game::RaceReplay> replay;
  {
    Race race(true);
    race.Run(WindowedFrame);
    replay = *race.gc->recorder()->finished();
  }
  Race host(false);
  game::ReplayViewer viewer(host.engine, *replay);
  viewer.SeekToFrame(replay->input.frames.size());
  for (auto _ : state) {
    viewer.JumpBy(-game::ReplayViewer::kJumpSeconds);
    state.PauseTiming();
    viewer.SeekToFrame(replay->input.frames.size());
    state.ResumeTiming();
  }
  state.counters["race_s"] = viewer.length();
}
BENCHMARK(BM_RewindFiveSeconds)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
