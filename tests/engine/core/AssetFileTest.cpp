/*
 * Checks that asset files are read whole within a byte limit and that damaged JSON is reported by
 * position. The first test builds one entry of each kind in a temporary folder and compares the
 * text read or the full error. The second feeds broken text straight to the parser, so it needs no
 * file on disk.
 */
#include "engine/core/AssetFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// Gives back the error text, or "read" when nothing was thrown, so a file accepted by mistake
// shows up as a plain text mismatch.
std::string ErrorOf(const fs::path& file, std::size_t limit) {
  try {
    ReadAssetFile(file, limit);
  } catch (const AssetError& e) {
    return e.what();
  }
  return "read";
}

TEST(AssetFileTest, TakesRegularFilesUpToTheLimitAndRefusesEverythingElseNamingTheFile) {
  const test_support::TempDir folder;
  const fs::path root = folder.Path();
  test_support::WriteFileBytes(root / "ten.json", "0123456789");
  // Nothing ever writes to this fifo, so a reader that opened it in blocking mode would hang the
  // test.
  ASSERT_EQ(::mkfifo((root / "fifo.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root / "zero.json");
  fs::create_symlink(root / "ten.json", root / "link.json");
  fs::create_directory(root / "folder.json");
  EXPECT_EQ(ReadAssetFile(root / "ten.json", 10), "0123456789");
  EXPECT_EQ(ReadAssetFile(root / "link.json", 10), "0123456789");  // a link to a file is a file
  // The limit below is 9, one byte short of the ten in ten.json, which was read above with a limit
  // of exactly 10.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"ten.json", ": is too large (at most 9 bytes)"},
      {"fifo.json", ": is not a regular file"},
      {"zero.json", ": is not a regular file"},
      {"folder.json", ": is a folder"},
      {"missing.json", ": cannot open the file: No such file or directory"},
  };
  for (const auto& [name, why] : refused) {
    EXPECT_EQ(ErrorOf(root / name, 9), (root / name).string() + why);
  }
}

TEST(AssetFileTest, JsonFaultsNameTheFileLineAndColumn) {
  // Columns count from 1 and point at the character where parsing stopped: the last digit of
  // 1e400, the second comma, and the closing quote that follows half a surrogate pair.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"a\": 1e400}", "f.json: line 1, column 11: not valid JSON: number overflow parsing"},
      {"{\n  \"a\": [1,\n  2,,]\n}", "f.json: line 3, column 5: not valid JSON: syntax error"},
      {"{\"a\": \"\\ud800\"}", "f.json: line 1, column 14: not valid JSON: syntax error"},
      {"", "f.json: line 1, column 1: not valid JSON: syntax error"},
  };
  for (const auto& [text, start] : cases) {
    try {
      ParseJson(text, "f.json");
      ADD_FAILURE() << "parsed " << text;
    } catch (const AssetError& e) {
      EXPECT_THAT(e.what(), StartsWith(start)) << text;
    }
  }
}

}  // namespace
}  // namespace engine
