// The splash's program drawn off-screen on a worker while the window is made. The drawing case
// needs Mesa's EGL with its surfaceless platform and the software rasteriser: it runs with
// JETSKI_GL_SMOKE=1 (the render.smoke run) and is skipped where they are missing.
#include "engine/render/gl/DriverWarmUp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlUiPainter.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/ProgramBinaryFile.h"
#include "game/state/SavedProgress.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/DriverCache.h"
#include "tests/support/WindowedEngine.h"

namespace engine::gl {
namespace {

namespace fs = std::filesystem;

bool KeepsSplashProgram(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsFileOfProgram(entry.path().filename().string(), UiPainter::kSplashProgram)) return true;
  }
  return false;
}

// Mesa's cache names each entry by the rest of its hash after the folder's two digits.
int DriverCacheEntries(const fs::path& folder) {
  int entries = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.size() == 38 &&
        name.find_first_not_of("0123456789abcdef") == std::string::npos) {
      ++entries;
    }
  }
  return entries;
}

TEST(DriverWarmUpTest, WithoutItsLibraryDrawsNothingKeepsNothingAndHoldsNothingUp) {
  test_support::TempDir programs;
  DriverWarmUp warmUp(programs.Path(), "libEGL-that-is-not-there.so.1");
  warmUp.AwaitDriverStart();
  warmUp.AwaitFirstDraw();
  EXPECT_EQ(warmUp.Finish(), "");
  EXPECT_TRUE(fs::is_empty(programs.Path()));
}

class RenderSmokeDriverWarmUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("JETSKI_GL_SMOKE") == nullptr)
      GTEST_SKIP() << "needs Mesa's EGL; run with JETSKI_GL_SMOKE=1";
    // Read when the driver starts; this case runs in a process of its own.
    ::setenv("MESA_SHADER_CACHE_DIR", driverCache_.Path().c_str(), 1);
    const std::unique_ptr<OffscreenContext> context =
        OffscreenContext::StartDriver(DriverWarmUp::kSystemLibrary);
    if (context == nullptr || !context->MakeCurrent())
      GTEST_SKIP() << "no off-screen context on this machine";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr || std::string(renderer).find("llvmpipe") == std::string::npos)
      GTEST_SKIP() << "the off-screen context is not the software rasteriser";
  }

  test_support::TempDir programs_;
  test_support::TempDir driverCache_;
};

TEST_F(RenderSmokeDriverWarmUpTest, KeepsTheSplashProgramAndItsMachineCodeForTheWindow) {
  ASSERT_EQ(DriverCacheEntries(driverCache_.Path()), 0);
  {
    DriverWarmUp warmUp(programs_.Path());
    warmUp.AwaitDriverStart();
    EXPECT_NE(warmUp.Finish().find("llvmpipe"), std::string::npos);
  }
  EXPECT_TRUE(KeepsSplashProgram(programs_.Path()));
  // The program's compiled form, and the machine code of its draw's fragment and vertex stages,
  // written out by the time the worker is done.
  EXPECT_GE(DriverCacheEntries(driverCache_.Path()), 3);
  // A later run, which kept the program, leaves the driver to the window.
  DriverWarmUp again(programs_.Path());
  again.AwaitDriverStart();
  EXPECT_EQ(again.Finish(), "");
}

// As a windowed run goes: the worker starts the driver, the window opens, its renderer loads the
// program the worker kept and waits for the worker's draw before its own first draw, the
// splash's first frame. That frame finds all its machine code in the driver's cache.
TEST_F(RenderSmokeDriverWarmUpTest, TheWindowsFirstFrameFindsAllItsMachineCodeKept) {
  DriverWarmUp warmUp(programs_.Path());
  warmUp.AwaitDriverStart();
  SdlPlatform* surface = nullptr;
  auto engine = test_support::MakeWindowedEngine(surface);
  ASSERT_NE(engine, nullptr);
  warmUp.AwaitProgram();
  EXPECT_TRUE(KeepsSplashProgram(programs_.Path()));
  int waits = 0;
  long kept = -1;
  auto renderer = std::make_unique<GlRenderer>(
      *surface, std::async(std::launch::deferred, [] { return RenderAssets::Build({}); }),
      programs_.Path(), GlRenderer::WarmUp::BesideFirstFrames, [&] {
        warmUp.AwaitFirstDraw();
        kept = test_support::DriverCacheFiles(driverCache_.Path());
        ++waits;
      });
  ASSERT_TRUE(renderer->ready());
  engine->SetRenderer(renderer.get());
  engine->SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
  game::SavedProgress(engine->prefs()).SetShowConsent(1);
  ASSERT_TRUE(engine->LoadSceneNow(0));
  renderer->Prepare(*engine->scene());
  EXPECT_EQ(waits, 0) << "the set-up drew before the first frame";
  const auto frame = [&] {
    surface->PollEvents(engine->input());
    engine->RunFrame(1.0 / 60.0);
  };
  frame();
  EXPECT_EQ(waits, 1);
  EXPECT_GE(kept, 3);
  EXPECT_EQ(test_support::DriverCacheFiles(driverCache_.Path()), kept)
      << "the first frame built machine code the warm-up did not leave in the cache";
  frame();
  EXPECT_EQ(waits, 1) << "waited again";
  engine->SetRenderer(nullptr);

  // A renderer that warms up before its first frame draws in its set-up, after the wait.
  waits = 0;
  const GlRenderer warmFirst(
      *surface, std::async(std::launch::deferred, [] { return RenderAssets::Build({}); }),
      programs_.Path(), GlRenderer::WarmUp::BeforeFirstFrame, [&] { ++waits; });
  EXPECT_EQ(waits, 1);
}

}  // namespace
}  // namespace engine::gl
