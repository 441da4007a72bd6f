// Preference store: durable writes (each one committed and synced) and in-memory reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/state/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Gives each run its own temporary directory and removes it with its contents at the end.
class BenchDir {
 public:
  BenchDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "jetski-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    // With an error code the removal reports failure instead of throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path File() const { return path_ / engine::PreferenceStore::kFileName; }

 private:
  fs::path path_;
};

void BM_SetIntDurable(benchmark::State& state) {
  // Declared before the store, so the store is destroyed before its directory is deleted.
  BenchDir dir;
  engine::PreferenceStore store = engine::PreferenceStore::Open(dir.File());
  // Without a file the loop would time writes that never reach the disk.
  if (!store.IsPersistent()) {
    state.SkipWithError("no preference file");
    return;
  }
  int value = 0;
  for (auto _ : state) store.SetInt("EarnedCoins", ++value);
  state.SetItemsProcessed(state.iterations());
}
// Real time, because waiting for a sync uses hardly any CPU time.
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  engine::PreferenceStore store = engine::PreferenceStore::InMemory();
  for (const char* key : {"showConsent", "setConsent", "JetSki1", "JetSki2", "JetSki3",
                          "SelectedBoat", "LevelNo", "LevelsUnlocked", "EarnedCoins"}) {
    store.SetInt(key, 1);
  }
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelsUnlocked", 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace

int main(int argc, char** argv) {
  // Turned off before any benchmark runs, so log output does not mix with the results.
  engine::Log::SetStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
