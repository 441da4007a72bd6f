/*
 * Exercises the promotion server over real HTTP on the loopback address. Each test makes its own
 * temporary folder and starts the server on a background thread, sends requests one after another,
 * then compares the status codes with what the server object recorded. Leaving the scope of a
 * Running stops the server and closes its database, which is how the restart case is produced.
 */
#include "tools/promo_server/PromoServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/engine/state/TestFiles.h"
#include "tests/support/ServerThread.h"

namespace promo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStats = "/ads_mgmt/controllers/set_ads_stats.php";

// The server on a free port of 127.0.0.1 for the life of the object.
class Running {
 public:
  // The port must be bound before the thread starts, as Run serves on the socket that Bind opened.
  // The ServerThread constructor then waits for IsRunning, for up to five seconds, before requests
  // are sent.
  Running(const fs::path& folder, const std::string& database) : server_(folder, database) {
    port_ = server_.Bind("127.0.0.1", 0);
    thread_.emplace([this] { server_.Run(); }, [this] { server_.Stop(); },
                    [this] { return server_.IsRunning(); });
  }
  PromoServer& server() { return server_; }
  // A result of -1 means that no HTTP answer came back, which keeps a transport failure apart from
  // any real status.
  int Get(const std::string& target) {
    httplib::Client client("127.0.0.1", port_);
    const auto result = client.Get(target);
    return result ? result->status : -1;
  }

 private:
  PromoServer server_;
  int port_ = -1;
  // Declared last so that it is destroyed first: the thread is stopped and joined while server_
  // still exists.
  std::optional<::test::ServerThread> thread_;
};

TEST(PromoServerTest, CountsSurviveARestartInTheDatabaseFile) {
  const test_support::TempDir folder;
  const std::string database = (folder.Path() / "stats.db").string();
  {
    Running running(folder.Path(), database);
    EXPECT_EQ(running.Get(std::string(kStats) + "?package_id=a.b&click=0&impression=1"), 200);
    EXPECT_EQ(running.Get(std::string(kStats) + "?package_id=a.b&click=1&impression=0"), 200);
  }
  // The first server is gone by now, so the earlier counts can only come from the file. They stand
  // at one impression and one click, and the next request makes that {1, 2}.
  Running again(folder.Path(), database);
  EXPECT_EQ(again.Get(std::string(kStats) + "?package_id=a.b&click=1&impression=0"), 200);
  EXPECT_EQ(again.server().Counts().at("a.b"), (PackageCounts{1, 2}));
  // A second connection reads the same totals while the server still has the file open, so the
  // counts are already committed.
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
  // A refused request must not leave even a row of zeros behind.
  EXPECT_TRUE(running.server().Counts().empty());
  // Quotes and SQL in an identifier are only text.
  EXPECT_EQ(running.Get(stats + "x%27%3B%20DROP%20TABLE%20stats%3B--&click=0&impression=1"), 200);
  EXPECT_EQ(running.server().Counts().at("x'; DROP TABLE stats;--"), (PackageCounts{1, 0}));
}

TEST(PromoServerTest, ServesTheFolderAndNothingAboveIt) {
  const test_support::TempDir root;
  // The served folder sits one level below the root, which leaves secret.txt just outside it,
  // where a parent path would lead.
  const fs::path folder = root.Path() / "served";
  fs::create_directories(folder / "crosspromo" / "2D" / "Android" / "Settings");
  test_support::WriteFileBytes(
      folder / "crosspromo" / "2D" / "Android" / "Settings" / "crossPromo.txt", "a\n");
  test_support::WriteFileBytes(root.Path() / "secret.txt", "no");
  Running running(folder, ":memory:");
  EXPECT_EQ(running.Get("/crosspromo/2D/Android/Settings/crossPromo.txt"), 200);
  EXPECT_EQ(running.Get("/crosspromo/Android/Settings/crossPromo.txt"), 404);
  // Only a 200 would be wrong here. The exact refusal is left open, and Get may also report -1.
  EXPECT_NE(running.Get("/../secret.txt"), 200);
  EXPECT_NE(running.Get("/%2E%2E/secret.txt"), 200);
  const auto requests = running.server().Requests();
  EXPECT_EQ(requests.front(), "/crosspromo/2D/Android/Settings/crossPromo.txt");
}

}  // namespace
}  // namespace promo
