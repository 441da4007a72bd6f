// The game in a real window, where its first scene is built beside the renderer's warm-up.
// Needs a display: run with JETSKI_GL_SMOKE=1 under xvfb-run (ctest's render.smoke does).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/ScopedVariable.h"

namespace app {
namespace {

TEST(RenderSmokeApplicationTest, TheFirstSceneBuiltBesideTheWarmUpIsTheOneThatRuns) {
  // Only the variable's presence counts, so even JETSKI_GL_SMOKE=0 runs the test. Without it the
  // test is skipped, not failed, which keeps a plain test run usable on a machine with no display.
  if (std::getenv("JETSKI_GL_SMOKE") == nullptr) {
    GTEST_SKIP() << "needs a display; run with JETSKI_GL_SMOKE=1 under xvfb-run";
  }
  struct Case {
    const char* assets;
    int scene;
    int exitCode;
    const char* line;  // in the log
  };
  const Case cases[] = {
      {JETSKI_SOURCE_DIR "/assets", 0, kExitOk, "Scene loaded: menu.json"},
      {JETSKI_SOURCE_DIR "/assets", 1, kExitOk, "Scene loaded: race.json"},
      // The fixtures have no race scene: the failure is still said, and nothing runs.
      {JETSKI_FIXTURE_DIR "/runner", 1, kExitFailure, "Cannot start: scene 1 did not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.assets) + " scene " + std::to_string(c.scene));
    // Each case gets its own data folder and log capture, so a line logged by an earlier case
    // cannot satisfy a later one. Both are declared before the application and therefore outlive
    // it.
    const test_support::TempDir data;
    const engine::LogCapture log;
    Options options;
    options.dataDir = data.Path().string();
    options.assetDir = c.assets;
    options.scene = c.scene;
    options.seconds = 0.05;
    std::ostringstream out;
    Application application(options, out);
    EXPECT_EQ(application.Run(), c.exitCode);
    EXPECT_TRUE(log.Contains(c.line));
    // A failed start must not have run a single frame. The loop moves on here because the scene
    // checks below hold only for a run that started.
    if (c.exitCode != kExitOk) {
      EXPECT_EQ(application.engine().time().frameCount, 0U);
      continue;
    }
    ASSERT_NE(application.engine().scene(), nullptr);
    EXPECT_EQ(application.engine().scene()->buildIndex(), c.scene);
    EXPECT_GT(application.engine().time().frameCount, 0U);  // frames of real length
  }
}

TEST(RenderSmokeApplicationTest, AWindowedRunKeepsItsProgramsInTheUsersCacheFolder) {
  if (std::getenv("JETSKI_GL_SMOKE") == nullptr) {
    GTEST_SKIP() << "needs a display; run with JETSKI_GL_SMOKE=1 under xvfb-run";
  }
  const test_support::TempDir cache;
  const test_support::TempDir data;
  const ::test::ScopedVariable xdg("XDG_CACHE_HOME", cache.Path().string());
  const std::filesystem::path folder = cache.Path() / "jetski-stunt-racing" / "shaders";
  // On the first run the splash's program is built and kept by the off-screen warm-up where
  // the machine has one, and the renderer loads it from the folder.
  const std::vector<std::vector<std::string>> runs = {
      {"(0 from the cache, 10 built and kept)", "(1 from the cache, 9 built and kept)"},
      {"(10 from the cache, 0 built and kept)"}};
  for (const std::vector<std::string>& expected : runs) {
    SCOPED_TRACE(expected.front());
    const engine::LogCapture log;
    Options options;
    options.dataDir = data.Path().string();
    options.assetDir = JETSKI_SOURCE_DIR "/assets";
    std::ostringstream out;
    Application application(options, out);
    ASSERT_EQ(application.Start(), std::nullopt);
    // The menu builds its programs over the splash's first frames, a step or more a frame
    // whatever the machine's load: a count of frames bounds the wait, never the wall clock.
    constexpr int kMostFrames = 120;
    const auto ready = [&] { return log.Contains("Renderer: programs ready"); };
    for (int frame = 0; frame < kMostFrames && !ready(); ++frame) ASSERT_TRUE(application.Frame());
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
      return std::any_of(expected.begin(), expected.end(),
                         [&](const std::string& end) { return line.text.ends_with(end); });
    }));
    const auto files = std::distance(std::filesystem::directory_iterator(folder),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 10);
  }
}

}  // namespace
}  // namespace app
