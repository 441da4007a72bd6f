/*
 * Takes a small picture to disk and back as a PNG, then checks that writes and reads which cannot
 * succeed return false, with an error line for a path that cannot be written.
 */
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

TEST(PngFileTest, WritesAPictureThatReadsBackTheSame) {
  const test_support::TempDir folder;
  const auto file = folder.Path() / "roundtrip.png";
  // Six pixels of four bytes make the 24 that 3 by 2 needs. They all differ, and so do width and
  // height, so swapped rows, channels or sizes would show.
  const std::vector<std::uint8_t> rgba = {255, 0,  0,  255, 0,   255, 0,  255, 0, 0, 255, 255,
                                          10,  20, 30, 255, 200, 100, 50, 255, 1, 2, 3,   255};
  ASSERT_TRUE(PngFile::Write(file, 3, 2, rgba));
  int width = 0, height = 0;
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(PngFile::Read(file, width, height, back));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(back, rgba);
}

TEST(PngFileTest, BadRequestsFailWithALogLine) {
  LogCapture capture;
  EXPECT_FALSE(PngFile::Write("/nonexistent/dir/shot.png", 1, 1, {0, 0, 0, 255}));
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_EQ(capture.Lines().front().level, LogLevel::Error);
  EXPECT_TRUE(capture.Lines().front().text.starts_with(
      "Screenshot: cannot write /nonexistent/dir/shot.png"));
  const test_support::TempDir folder;
  // Two by two needs 16 bytes and gets 4; the refusal must leave no file behind.
  EXPECT_FALSE(
      PngFile::Write(folder.Path() / "never.png", 2, 2, {0, 0, 0, 255}));  // too few pixels
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "never.png"));
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  EXPECT_FALSE(PngFile::Read("/nonexistent/shot.png", width, height, rgba));
}

}  // namespace
}  // namespace engine
