// A player's first race after an install: the menu under its splash, then level 15, on empty
// program and driver caches. Needs a display: run with JETSKI_GL_SMOKE=1 under xvfb-run (each
// render.smoke ctest case runs in a process of its own, so the driver's cache folder set here is
// the one its first context opens).
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "game/state/SavedProgress.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/DriverCache.h"
#include "tests/support/WindowedEngine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JETSKI_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(JETSKI_UNDER_ASAN)
constexpr bool kTimed = false;  // the sanitizer's own work would be most of any frame
#else
constexpr bool kTimed = true;
#endif

TEST(RenderSmokeFirstRaceTest, AFirstRaceOnEmptyCachesMeetsNoNewProgramOrState) {
  if (std::getenv("JETSKI_GL_SMOKE") == nullptr) {
    GTEST_SKIP() << "needs a display; run with JETSKI_GL_SMOKE=1 under xvfb-run";
  }
  const test_support::TempDir caches;
  const fs::path driverCache = caches.Path() / "mesa";
  setenv("MESA_SHADER_CACHE_DIR", driverCache.c_str(), 1);
  // The software driver fills pixels on threads of its own, one a processor, and on this thread
  // where there is a single processor: a fixed count keeps this thread's work the same on any
  // machine.
  setenv("LP_NUM_THREADS", "4", 1);
  SdlPlatform* surface = nullptr;
  auto engine = test_support::MakeWindowedEngine(surface);
  ASSERT_NE(engine, nullptr);
  auto renderer = std::make_unique<GlRenderer>(
      *surface, std::async(std::launch::deferred, [] { return RenderAssets::Build({}); }),
      caches.Path() / "programs", GlRenderer::WarmUp::BesideFirstFrames);
  ASSERT_TRUE(renderer->ready());
  engine->SetRenderer(renderer.get());
  engine->SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
  game::SavedProgress progress(engine->prefs());
  progress.SetShowConsent(1);
  progress.SetLevelNo(15);
  progress.SetSelectedBoat(3);
  ASSERT_TRUE(engine->LoadSceneNow(0));
  renderer->Prepare(*engine->scene());
  const auto frame = [&] {
    surface->PollEvents(engine->input());
    engine->RunFrame(1.0 / 60.0);
  };
  for (int i = 0; i < 90; ++i) frame();  // the splash, under which the warm-up goes on

  engine->LoadScene(1);
  frame();  // ends with the race built and its first frame drawn unseen
  ASSERT_EQ(engine->scene()->buildIndex(), 1);
  auto* gc = engine->scene()->FindObjectOfType<game::GameController>();
  ASSERT_NE(gc, nullptr);
  gc->GameStart();
  gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
  const long filesBefore = test_support::DriverCacheFiles(driverCache);
  std::vector<double> cpuMs;
  for (int i = 0; i < 180; ++i) {
    const double start = ThreadCpuMs();
    frame();
    cpuMs.push_back(ThreadCpuMs() - start);
  }
  const long filesAfter = test_support::DriverCacheFiles(driverCache);
  EXPECT_GT(filesBefore, 0) << "the driver keeps no machine code on disk here";
  EXPECT_EQ(filesAfter, filesBefore) << "machine code built during the race's first 3 s";
  if (kTimed) {
    // The bound is on this thread's own CPU time, not the wall clock: a shared machine's load
    // stretches the wall time of every frame, while a program or state built in a frame is work
    // this thread does. One frame over is allowed for a page-fault storm or the like.
    constexpr double kBoundMs = 25.0;
    const auto over =
        std::count_if(cpuMs.begin(), cpuMs.end(), [](double ms) { return ms > kBoundMs; });
    EXPECT_LE(over, 1) << "frames of the race's first 3 s over " << kBoundMs
                       << " ms of work, worst " << *std::max_element(cpuMs.begin(), cpuMs.end())
                       << " ms";
  }
  engine->SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
