/*
 * Reports events to the local analytics service and compares its three outputs: the log, the
 * events in memory and a file with one JSON record per line. The fixture gives each test a
 * temporary folder, and ReadRecords parses the file while the service is usually still alive, so a
 * record has to be on disk once ReportEvent returns. Other tests cover a missing folder, a file
 * that can't be opened and the bounds on memory and file size.
 */
#include "engine/platform/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// True when text has the shape of pattern, where each 'd' stands for one digit.
bool HasShape(std::string_view text, std::string_view pattern) {
  // Equal lengths keep the index below within the pattern.
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // The pattern "d:d" accepts "7:3" but rejects "7-3" and "a:3".
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

std::vector<nlohmann::json> ReadRecords(const fs::path& file) {
  std::istringstream lines(test_support::ReadFileBytes(file));
  std::vector<nlohmann::json> records;
  // parse throws on a line that is not whole JSON, so a damaged or split record fails the test
  // here.
  for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

class LocalAnalyticsServiceTest : public ::testing::Test {
 protected:
  test_support::TempDir dir_;
  // Built from dir_, which must therefore stay declared before it.
  fs::path file_ = dir_.Path() / "analytics.jsonl";
};

TEST_F(LocalAnalyticsServiceTest, EveryEventIsAJsonLineInTheLogAndInMemory) {
  // Names that need escaping in JSON, one with multi-byte UTF-8 and an empty one. A raw newline in
  // the file would split its record in two.
  const std::vector<std::string> names = {
      "Level Completed : 3",     "say \"hi\"", "back\\slash", "two\nlines", "tab\there",
      "\xc3\xa9v\xc3\xa9nement", "",
  };
  LogCapture capture;
  LocalAnalyticsService analytics(dir_.Path());
  for (const std::string& name : names) analytics.ReportEvent(name);

  EXPECT_EQ(analytics.Events(), names);
  const std::vector<nlohmann::json> records = ReadRecords(file_);
  ASSERT_EQ(records.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(records[i].at("event"), names[i]);
    // Numbering starts at 1, not 0.
    EXPECT_EQ(records[i].at("seq"), i + 1);
    EXPECT_TRUE(HasShape(records[i].at("time").get<std::string>(), "dddd-dd-ddTdd:dd:dd.dddZ"))
        << records[i].at("time");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Analytics event: " + names[i])) << names[i];
  }
}

TEST_F(LocalAnalyticsServiceTest, BrokenUtf8NameStillGivesAValidLine) {
  LocalAnalyticsService analytics(dir_.Path());
  analytics.ReportEvent("bad \xff byte");
  EXPECT_EQ(analytics.Events(), std::vector<std::string>{"bad \xff byte"});
  const std::vector<nlohmann::json> records = ReadRecords(file_);
  ASSERT_EQ(records.size(), 1u);
  // The byte 0xff can't occur in UTF-8. The file gets the replacement character U+FFFD, bytes EF
  // BF BD, in its place, while memory keeps the name as reported.
  EXPECT_EQ(records[0].at("event"), "bad \xef\xbf\xbd byte");
}

TEST_F(LocalAnalyticsServiceTest, LaterRunAppendsAndCountsItsOwnEvents) {
  // The temporary service is destroyed at the end of this statement, so the first run is over
  // before the second opens the file.
  LocalAnalyticsService(dir_.Path()).ReportEvent("first run");
  LocalAnalyticsService second(dir_.Path());
  second.ReportEvent("second run");

  EXPECT_EQ(second.Events(), std::vector<std::string>{"second run"});
  const std::vector<nlohmann::json> records = ReadRecords(file_);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].at("event"), "first run");
  EXPECT_EQ(records[1].at("event"), "second run");
  // The number restarts with each run although the file goes on, so it does not identify a record
  // across runs.
  EXPECT_EQ(records[1].at("seq"), 1);
}

TEST_F(LocalAnalyticsServiceTest, WithoutAFolderEventsStayInMemory) {
  LogCapture capture;
  LocalAnalyticsService analytics(std::nullopt);
  analytics.ReportEvent("Game Start");
  EXPECT_EQ(analytics.Events(), std::vector<std::string>{"Game Start"});
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Analytics event: Game Start"));
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(LocalAnalyticsServiceTest, UnopenableFileLogsAnErrorAndKeepsEventsInMemory) {
  fs::create_directory(file_);  // a folder where the file should be
  LogCapture capture;
  LocalAnalyticsService analytics(dir_.Path());
  analytics.ReportEvent("Game Start");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot open analytics file " + file_.string() +
                                                    "; events are kept in memory only"));
  EXPECT_EQ(analytics.Events(), std::vector<std::string>{"Game Start"});
}

// A long session must not grow: memory keeps the recent events, the file keeps them all.
TEST_F(LocalAnalyticsServiceTest, MemoryKeepsTheRecentEventsAndTheFileAndCountKeepThemAll) {
  LocalAnalyticsService analytics(dir_.Path());
  // Enough to pass the memory bound several times, with 7 more so that the total is not a multiple
  // of it.
  constexpr std::size_t kReported = 5 * LocalAnalyticsService::kKeptEvents + 7;
  for (std::size_t i = 0; i < kReported; ++i) analytics.ReportEvent("e" + std::to_string(i));
  EXPECT_EQ(analytics.eventCount(), kReported);
  EXPECT_GE(analytics.Events().size(), LocalAnalyticsService::kKeptEvents);
  // Memory may hold up to twice kKeptEvents, so the total has to come from eventCount and not from
  // the size of Events.
  EXPECT_LE(analytics.Events().size(), 2 * LocalAnalyticsService::kKeptEvents);
  EXPECT_EQ(analytics.Events().back(), "e" + std::to_string(kReported - 1));
  const std::vector<nlohmann::json> records = ReadRecords(file_);
  ASSERT_EQ(records.size(), kReported);
  EXPECT_EQ(records.back().at("seq"), kReported);
}

// The file is bounded: past the limit the full file becomes the one old file, replacing the last.
TEST_F(LocalAnalyticsServiceTest, AFullFileMovesAsideKeepingOneOldFile) {
  const fs::path old = dir_.Path() / LocalAnalyticsService::kOldFileName;
  test_support::WriteFileBytes(old, "from long ago\n");
  // 961 bytes leave 39 of the 1000, too few for a record whose time alone takes 24 characters.
  test_support::WriteFileBytes(file_, std::string(960, 'x') + "\n");  // a run before this one
  constexpr std::uintmax_t kLimit = 1000;
  LocalAnalyticsService analytics(dir_.Path(), kLimit);
  analytics.ReportEvent("first");  // does not fit beside the earlier run's lines
  // The earlier run's file has moved here whole and replaced the text from long ago.
  EXPECT_EQ(test_support::ReadFileBytes(old), std::string(960, 'x') + "\n");
  // At more than 50 bytes a record, 100 events exceed the limit several times, so the filler is
  // gone from both files and they can be parsed below.
  for (int i = 0; i < 100; ++i) analytics.ReportEvent("e" + std::to_string(i));

  EXPECT_LE(fs::file_size(file_), kLimit);
  EXPECT_LE(fs::file_size(old), kLimit);
  const std::vector<nlohmann::json> recent = ReadRecords(file_);
  const std::vector<nlohmann::json> older = ReadRecords(old);
  ASSERT_FALSE(recent.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(recent.back().at("event"), "e99");
  // Nothing lost between the two files: the old one ends where the new one starts.
  EXPECT_EQ(older.back().at("seq").get<int>() + 1, recent.front().at("seq").get<int>());
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    // Counts files by prefix, so a third one left behind by a move would show.
    files += entry.path().filename().string().starts_with("analytics") ? 1 : 0;
  }
  EXPECT_EQ(files, 2u);
}

}  // namespace
}  // namespace engine
