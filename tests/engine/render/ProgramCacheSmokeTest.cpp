// The renderer's programs kept on disk between renderers, on a real OpenGL context. Needs a
// display: run with JETSKI_GL_SMOKE=1 under xvfb-run (the render.smoke test does); elsewhere it
// is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/gl/ProgramBinaryFile.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/WindowedEngine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kPrograms = 10;

class RenderSmokeProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("JETSKI_GL_SMOKE") == nullptr) {
      GTEST_SKIP() << "needs a display; run with JETSKI_GL_SMOKE=1 under xvfb-run";
    }
    engine_ = test_support::MakeWindowedEngine(surface_);
    ASSERT_NE(engine_, nullptr);
    ASSERT_TRUE(engine_->LoadSceneFile(fs::path(JETSKI_ASSET_DIR) / "scenes/showcase.json"));
    // The scene stands still, so that every renderer is shown the same picture.
    engine_->SetTimeScale(0.0);
  }
  void TearDown() override {
    if (engine_) engine_->SetRenderer(nullptr);
    renderer_.reset();
    engine_.reset();
  }

  // A new renderer keeping its programs in folder; the last one goes first.
  void UseRenderer(const fs::path& folder) {
    if (engine_) engine_->SetRenderer(nullptr);
    renderer_.reset();
    RendererOptions options;
    options.programCache = folder;
    renderer_ = std::make_unique<GlRenderer>(*surface_, options);
    ASSERT_TRUE(renderer_->ready());
    engine_->SetRenderer(renderer_.get());
  }
  std::vector<std::uint8_t> Picture() {
    for (int i = 0; i < 3; ++i) {
      surface_->PollEvents(engine_->input());
      engine_->RunFrame(1.0 / 60.0);
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(renderer_->ReadFrame(width, height, rgba));
    return rgba;
  }
  static std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
  // Any new renderer, loading its programs or not, draws a few dozen text pixels a step or two
  // off the last one's; a program that draws anything else shows far more.
  static ::testing::AssertionResult SamePicture(const std::vector<std::uint8_t>& a,
                                                const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0, largest = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
      int difference = 0;
      for (std::size_t c = 0; c < 3; ++c)
        difference = std::max(difference, std::abs(a[i + c] - b[i + c]));
      differing += difference > 0 ? 1 : 0;
      largest = std::max(largest, difference);
    }
    if (largest <= 4 && differing < static_cast<int>(a.size() / 4 / 1000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << largest;
  }
  // The file with its binary's bytes scrambled and a header that vouches for them.
  static std::string Refused(const std::string& file) {
    gl::DecodedProgramBinary decoded = gl::DecodeProgramBinary(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    EXPECT_TRUE(decoded.binary.has_value()) << decoded.problem;
    if (!decoded.binary) return {};
    for (std::size_t i = 0; i < decoded.binary->bytes.size(); i += 3)
      decoded.binary->bytes[i] ^= 0x5a;
    const std::vector<std::uint8_t> bytes = gl::EncodeProgramBinary(*decoded.binary);
    return {bytes.begin(), bytes.end()};
  }
  // Whether a line of that level holds the text.
  static bool Logged(const LogCapture& capture, LogLevel level, std::string_view text) {
    return std::any_of(capture.Lines().begin(), capture.Lines().end(), [&](const auto& line) {
      return line.level == level && line.text.find(text) != std::string::npos;
    });
  }

  SdlPlatform* surface_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(RenderSmokeProgramCacheTest, ASecondRendererLoadsEveryProgramAndDrawsTheSamePicture) {
  test_support::TempDir dir;
  const fs::path folder = dir.Path() / "shaders";
  LogCapture capture;
  UseRenderer(folder);
  EXPECT_TRUE(Logged(capture, LogLevel::Info, "0 from the cache, 10 built and kept"));
  const std::vector<std::uint8_t> built = Picture();
  ASSERT_EQ(Files(folder).size(), static_cast<std::size_t>(kPrograms));

  capture.Clear();
  UseRenderer(folder);
  EXPECT_TRUE(Logged(capture, LogLevel::Info, "10 from the cache, 0 built and kept"));
  const std::vector<std::uint8_t> loaded = Picture();
  EXPECT_TRUE(SamePicture(loaded, built));
  for (const LogCapture::Line& line : capture.Lines())
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(RenderSmokeProgramCacheTest, DamagedAndForeignFilesAreRebuiltAndReplaced) {
  test_support::TempDir dir;
  const fs::path folder = dir.Path() / "shaders";
  UseRenderer(folder);
  const std::vector<std::uint8_t> built = Picture();
  const std::vector<fs::path> files = Files(folder);
  ASSERT_EQ(files.size(), static_cast<std::size_t>(kPrograms));
  const std::string first = test_support::ReadFileBytes(files[0]);
  const std::string second = test_support::ReadFileBytes(files[1]);

  struct Damage {
    const char* name;
    std::string bytes;  // written over the first program's file
  };
  std::string flipped = first;
  flipped[flipped.size() / 2] ^= 0x10;
  const Damage damages[] = {
      {"empty", ""},
      {"sound file, bytes the driver refuses", Refused(first)},
      {"cut short", first.substr(0, first.size() / 2)},
      {"a byte changed", flipped},
      {"another program's file", second},
  };
  for (const Damage& damage : damages) {
    test_support::WriteFileBytes(files[0], damage.bytes);
    // The same program's binary from sources gone by, which storing the new one removes.
    std::string old = files[0].filename().string();
    old.replace(old.size() - 8, 4, "0000");
    test_support::WriteFileBytes(folder / old, first);
    LogCapture capture;
    UseRenderer(folder);
    EXPECT_TRUE(Logged(capture, LogLevel::Warning, files[0].filename().string() + " not used"))
        << damage.name;
    EXPECT_TRUE(Logged(capture, LogLevel::Info, "9 from the cache, 1 built and kept"))
        << damage.name;
    EXPECT_TRUE(SamePicture(Picture(), built)) << damage.name;
    EXPECT_FALSE(std::any_of(capture.Lines().begin(), capture.Lines().end(),
                             [](const auto& line) { return line.level == LogLevel::Error; }))
        << damage.name << ": no GL error, no failed build";
    EXPECT_EQ(test_support::ReadFileBytes(files[0]), first) << damage.name;
    EXPECT_EQ(Files(folder), files) << damage.name << ": no temporary or superseded file left";
  }
}

TEST_F(RenderSmokeProgramCacheTest, AFolderThatCannotHoldTheProgramsLeavesTheGameDrawing) {
  test_support::TempDir dir;
  const fs::path folder = dir.Path() / "shaders";
  UseRenderer(folder);
  const std::vector<std::uint8_t> built = Picture();
  const std::vector<fs::path> files = Files(folder);

  // Each program's file is a folder now, which cannot be read nor replaced.
  for (const fs::path& file : files) {
    fs::remove(file);
    fs::create_directories(file / "inside");
  }
  LogCapture capture;
  UseRenderer(folder);
  EXPECT_TRUE(Logged(capture, LogLevel::Info, "0 from the cache, 0 built and kept"));
  int notKept = 0;
  for (const LogCapture::Line& line : capture.Lines())
    notKept += line.text.find("program binaries not kept") != std::string::npos ? 1 : 0;
  EXPECT_EQ(notKept, 1) << "one line, however many programs";
  EXPECT_TRUE(SamePicture(Picture(), built));

  // A plain file where the folder should be: no cache at all.
  const fs::path blocked = dir.Path() / "plain";
  test_support::WriteFileBytes(blocked, "x");
  capture.Clear();
  UseRenderer(blocked / "shaders");
  EXPECT_TRUE(Logged(capture, LogLevel::Warning, "no program cache in"));
  EXPECT_TRUE(SamePicture(Picture(), built));
}

}  // namespace
}  // namespace engine
