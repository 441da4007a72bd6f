// Resuming 10,000 timed routines that each wait one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace {

class Owner : public engine::Component {
  ENGINE_COMPONENT(Owner)
 public:
  long long steps = 0;
};

engine::Routine EveryFrame(Owner* owner) {
  while (true) {
    ++owner->steps;
    co_await engine::WaitFrame();
  }
}

void BM_ResumeWaitingRoutines(benchmark::State& state) {
  constexpr int kOwners = 100;
  constexpr int kRoutinesEach = 100;
  engine::Engine engine(engine::EngineServices::ForTests(), ".");
  engine::Scene& scene = engine.CreateEmptyScene();
  for (int i = 0; i < kOwners; ++i) {
    Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
    for (int r = 0; r < kRoutinesEach; ++r) owner.StartRoutine("Tick", EveryFrame(&owner));
  }
  // Only the routine pass is measured: each round is a new frame in which every routine is due.
  for (auto _ : state) {
    ++engine.time().frameCount;
    engine.scheduler().ResumeDueRoutines();
  }
  constexpr double kRoutines = kOwners * kRoutinesEach;
  state.counters["per_routine"] = benchmark::Counter(
      kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
