/*
 * Checks that a LogCapture held through many writes stays bounded and still has its newest
 * kKeptLines lines.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogCaptureTest, AHeldCaptureKeepsTheRecentLinesOnly) {
  Log::SetStderrEnabled(false);
  LogCapture capture;
  constexpr std::size_t kWritten = 5 * LogCapture::kKeptLines + 3;
  for (std::size_t i = 0; i < kWritten; ++i) Log::Info("line " + std::to_string(i));
  Log::SetStderrEnabled(true);
  EXPECT_GE(capture.Lines().size(), LogCapture::kKeptLines);
  EXPECT_LE(capture.Lines().size(), 2 * LogCapture::kKeptLines);
  EXPECT_EQ(capture.Lines().back().text, "line " + std::to_string(kWritten - 1));
  // The last index is kWritten - 1, so this is the oldest line that has to be kept.
  EXPECT_TRUE(capture.Contains("line " + std::to_string(kWritten - LogCapture::kKeptLines)));
}

}  // namespace
}  // namespace engine
