/*
 * Tests how the folders for saved data and for cached shaders are found. The two Choose functions
 * get their environment as plain values, so tables of cases can cover them without touching the
 * real environment or disk. ResolveDataFolder does touch the disk: it makes the chosen folder,
 * logs the result and gives nothing on failure.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One row of the table. The name becomes part of the test's name, so it may hold just letters,
// digits and underscores, and must be unique within the suite.
struct FolderCase {
  const char* name;
  std::optional<std::string> overrideDir;
  // Filled in the order data home, home, cache home, as the rows and their expected paths show.
  DataFolderEnvironment environment;
  std::optional<fs::path> expected;
};

class ChooseDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChooseDataFolderTest, PicksTheFirstUsableSource) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(ChooseDataFolder(c.overrideDir, c.environment), c.expected);
}

// An override is used as it stands, even when relative, and gets no game folder appended. A data
// home from the environment counts only when absolute: "relative/xdg" is passed over and the home
// folder is used. With no source left the result is nullopt, not some default path.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseDataFolderTest,
    ::testing::Values(
        FolderCase{
            "OverrideWins", "/tmp/mine", {"/xdg", "/home/p", "/cache"}, fs::path("/tmp/mine")},
        FolderCase{"RelativeOverrideKept", "data", {"/xdg", "/home/p", "/cache"}, fs::path("data")},
        FolderCase{"XdgDataHome",
                   std::nullopt,
                   {"/xdg", "/home/p", "/cache"},
                   fs::path("/xdg/jetski-stunt-racing")},
        FolderCase{"HomeWhenXdgUnset",
                   std::nullopt,
                   {"", "/home/p", "/cache"},
                   fs::path("/home/p/.local/share/jetski-stunt-racing")},
        FolderCase{"HomeWhenXdgRelative",
                   std::nullopt,
                   {"relative/xdg", "/home/p", ""},
                   fs::path("/home/p/.local/share/jetski-stunt-racing")},
        FolderCase{"NothingKnown", std::nullopt, {"", "", ""}, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

struct CacheCase {
  const char* name;
  DataFolderEnvironment environment;
  std::optional<fs::path> expected;
};

class ChooseProgramCacheFolderTest : public ::testing::TestWithParam<CacheCase> {};

TEST_P(ChooseProgramCacheFolderTest, PicksTheFirstUsableSource) {
  const CacheCase& c = GetParam();
  EXPECT_EQ(ChooseProgramCacheFolder(c.environment), c.expected);
}

// The last row sets the data home and still expects nothing: the cache folder doesn't fall back on
// it.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseProgramCacheFolderTest,
    ::testing::Values(CacheCase{"XdgCacheHome",
                                {"/xdg", "/home/p", "/cache"},
                                fs::path("/cache/jetski-stunt-racing/shaders")},
                      CacheCase{"HomeWhenXdgUnset",
                                {"/xdg", "/home/p", ""},
                                fs::path("/home/p/.cache/jetski-stunt-racing/shaders")},
                      CacheCase{"HomeWhenXdgRelative",
                                {"", "/home/p", "relative/cache"},
                                fs::path("/home/p/.cache/jetski-stunt-racing/shaders")},
                      CacheCase{"NothingKnown", {"/xdg", "", ""}, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ResolveDataFolderTest, CreatesTheWholeOverridePath) {
  test_support::TempDir dir;
  // None of the three levels exists yet, so the whole chain has to be created.
  const fs::path wanted = dir.Path() / "a" / "b" / "c";
  LogCapture capture;
  EXPECT_EQ(ResolveDataFolder(wanted.string()), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Data folder: " + wanted.string()));
  EXPECT_EQ(ResolveDataFolder(wanted.string()), wanted);  // already there is fine
}

TEST(ResolveDataFolderTest, FolderThatCannotBeMadeGivesNothingAndAnError) {
  test_support::TempDir dir;
  test_support::WriteFileBytes(dir.Path() / "plain", "x");
  // The first path is a regular file and the second lies beneath it, so neither can become a
  // folder.
  for (const fs::path& wanted : {dir.Path() / "plain", dir.Path() / "plain" / "sub"}) {
    LogCapture capture;
    EXPECT_EQ(ResolveDataFolder(wanted.string()), std::nullopt) << wanted;
    // Exactly one line may be logged, and the assert also guards the index below.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    // Just the start is compared; whatever follows the path is left open and printed on failure.
    EXPECT_TRUE(capture.Lines()[0].text.starts_with("Cannot create data folder " + wanted.string()))
        << capture.Lines()[0].text;
  }
}

}  // namespace
}  // namespace engine
