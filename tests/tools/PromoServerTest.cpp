/*
 * Checks the promotion server from outside, over real HTTP on the loopback address, and then
 * compares its counts and request log with what was sent. Each test makes a temporary folder,
 * starts a server on it and looks at the status codes that come back. The folder is declared
 * before the server, so it outlives the server that reads from it.
 */
#include "tools/promo_server/PromoServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/engine/state/TestFiles.h"
#include "tests/tools/RunningPromoServer.h"

namespace promo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStats = "/ads_mgmt/controllers/set_ads_stats.php";

TEST(PromoServerTest, CountsSurviveARestartInTheDatabaseFile) {
  const test_support::TempDir folder;
  const std::string database = (folder.Path() / "stats.db").string();
  {
    // The inner braces end the first server's life before the second one opens the same file, so
    // the second can learn of these two requests from the database alone.
    Running running(folder.Path(), database);
    EXPECT_EQ(running.Get(std::string(kStats) + "?package_id=a.b&click=0&impression=1"), 200);
    EXPECT_EQ(running.Get(std::string(kStats) + "?package_id=a.b&click=1&impression=0"), 200);
  }
  Running again(folder.Path(), database);
  EXPECT_EQ(again.Get(std::string(kStats) + "?package_id=a.b&click=1&impression=0"), 200);
  // PackageCounts lists impressions first: one impression and one click before the restart, plus
  // one click after it, give {1, 2}.
  EXPECT_EQ(again.server().Counts().at("a.b"), (PackageCounts{1, 2}));
  // Opening a separate store while the server is still up shows that the counts reach the file
  // with each request, not at shutdown.
  EXPECT_EQ(StatsStore(database).All().at("a.b"), (PackageCounts{1, 2}));
}

TEST(PromoServerTest, MalformedStatsRequestsAreRefusedAndNotCounted) {
  const test_support::TempDir folder;
  Running running(folder.Path(), ":memory:");
  const std::string stats = std::string(kStats) + "?package_id=";
  for (const std::string& query : {
           stats + "&click=0&impression=1",                          // no package
           stats + "p&click=2&impression=0",                         // not 0 or 1
           stats + "p&click=0",                                      // impression missing
           stats + "p&click=0&impression=yes",                       // not a count
           stats + std::string(257, 'p') + "&click=0&impression=1",  // too long
       }) {
    EXPECT_EQ(running.Get(query), 400) << query;
  }
  EXPECT_TRUE(running.server().Counts().empty());
  // Only printable UTF-8 is stored: --stats prints the ids as they are.
  for (const char* id : {"a%00b", "%FF", "%C0%AF", "tab%09", "nel%C2%85", "%ED%A0%80",
                         "%F4%90%80%80", "cut%E2%82"}) {
    // Decoded, these hold a NUL, a byte UTF-8 does not use, an overlong slash, a tab, the control
    // U+0085, a surrogate, a code point above U+10FFFF and a sequence cut before its last byte.
    EXPECT_EQ(running.Get(stats + id + "&click=0&impression=1"), 400) << id;
  }
  EXPECT_TRUE(running.server().Counts().empty());
  EXPECT_EQ(running.Get(stats + "caf%C3%A9.%F0%9F%9A%A4&click=0&impression=1"), 200);
  EXPECT_EQ(running.server().Counts().count("caf\u00e9.\U0001F6A4"), 1U);
  // Quotes and SQL in an identifier are only text.
  EXPECT_EQ(running.Get(stats + "x%27%3B%20DROP%20TABLE%20stats%3B--&click=0&impression=1"), 200);
  // The id is stored decoded, quote and semicolons included, and reading it back shows that the
  // table is still there.
  EXPECT_EQ(running.server().Counts().at("x'; DROP TABLE stats;--"), (PackageCounts{1, 0}));
}

TEST(PromoServerTest, ServesTheFolderAndNothingAboveIt) {
  const test_support::TempDir root;
  const fs::path folder = root.Path() / "served";
  fs::create_directories(folder / "crosspromo" / "2D" / "Android" / "Settings");
  test_support::WriteFileBytes(
      folder / "crosspromo" / "2D" / "Android" / "Settings" / "crossPromo.txt", "a\n");
  test_support::WriteFileBytes(root.Path() / "secret.txt", "no");
  Running running(folder, ":memory:");
  EXPECT_EQ(running.Get("/crosspromo/2D/Android/Settings/crossPromo.txt"), 200);
  EXPECT_EQ(running.Get("/crosspromo/Android/Settings/crossPromo.txt"), 404);
  // The exact refusal status is left open here; what counts is that the file one level above the
  // served folder does not come back.
  EXPECT_NE(running.Get("/../secret.txt"), 200);
  EXPECT_NE(running.Get("/%2E%2E/secret.txt"), 200);
  // Each Get waits for its answer and the server records a target before answering, so the first
  // entry belongs to the first request.
  const auto requests = running.server().Requests();
  EXPECT_EQ(requests.front(), "/crosspromo/2D/Android/Settings/crossPromo.txt");
}

TEST(PromoServerTest, APathWithANulIsRefusedNotCutShort) {
  const test_support::TempDir folder;
  test_support::WriteFileBytes(folder.Path() / "crossPromo.txt", "a\n");
  Running running(folder.Path(), ":memory:");
  EXPECT_EQ(running.Get("/crossPromo.txt"), 200);
  EXPECT_EQ(running.Get("/crossPromo.txt%00.png"), 400);
}

struct RangeCase {
  std::string range;
  int status;
};

TEST(PromoServerTest, OverlappingOrTooManyRangesAreRefused) {
  const test_support::TempDir folder;
  // With 105 bytes the last offset is 104, so a suffix of ten covers 95 to 104, exactly what "95-"
  // names.
  test_support::WriteFileBytes(folder.Path() / "crossPromo.txt", std::string(105, 'p'));
  Running running(folder.Path(), ":memory:");
  std::string many = "bytes=0-";
  for (int i = 1; i < 2000; ++i) many += ",0-";
  // Single bytes at 0, 2, 4 and so on up to 16 do not overlap, so their number is what gets this
  // header refused.
  std::string nine = "bytes=0-0";
  for (int i = 1; i < 9; ++i) nine += "," + std::to_string(i * 2) + "-" + std::to_string(i * 2);
  // Cutting at the last comma drops 16-16 and leaves eight ranges, which still pass.
  const std::string eight = nine.substr(0, nine.rfind(','));
  for (const RangeCase& test : std::initializer_list<RangeCase>{
           {"bytes=0-9", 206},
           {"bytes=0-9,20-29", 206},
           {"bytes=-5", 206},
           {eight, 206},
           {"bytes=0-9,5-14", 416},  // overlapping
           {"bytes=-10,95-", 416},   // the same last ten bytes twice
           {"bytes=0-,104-104", 416},
           {nine, 416},  // more than a body of this kind needs
           {many, 416},
       }) {
    EXPECT_EQ(running.Get("/crossPromo.txt", {{"Range", test.range}}), test.status)
        << test.range.substr(0, 40);
  }
}

}  // namespace
}  // namespace promo
