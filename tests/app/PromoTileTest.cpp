// The whole game, headless, against the real promotion server on 127.0.0.1 with its sample data.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "game/services/CustomCrossPromo.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/ServerThread.h"
#include "tools/promo_server/PromoServer.h"

namespace app {
namespace {

TEST(PromoTileTest, TheSampleServerFillsTheTileAndCountsWhatWasShownAndTapped) {
  // The shared object lasts as long as the process, so anything an earlier test left in it is
  // wiped first.
  game::CustomCrossPromo::shared() = {};
  promo::PromoServer server(JETSKI_ASSET_DIR "/../tools/promo_server/sample", ":memory:");
  // Port 0 lets the system pick a free port, so the real number has to come from the return value.
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  // Declared after the server and so destroyed before it: the thread is gone while the server
  // still exists.
  const ::test::ServerThread thread([&server] { server.Run(); }, [&server] { server.Stop(); },
                                    [&server] { return server.IsRunning(); });
  test_support::TempDir data;
  const auto script = data.Path() / "promo.scn";
  // The wait-real lines let wall-clock time pass for the requests to the server, including the one
  // sent by the tap at the end.
  test_support::WriteFileBytes(script, R"script(wait-real 1
expect log "Promotions3"
wait 3
expect field Tile Image.color "(1, 1, 1, 1)"
expect interactable Tile true
click Tile
wait-real 0.5
)script");
  Options options;
  options.headless = true;
  options.dataDir = data.Path().string();
  options.assetDir = JETSKI_FIXTURE_DIR "/promo";
  options.promoServer = "http://127.0.0.1:" + std::to_string(port);
  options.scenario = script.string();
  std::ostringstream report;
  EXPECT_EQ(Application(options, report).Run(), kExitOk) << report.str();
  // The three expect lines count; waits and the click do not.
  EXPECT_EQ(report.str(), "3 passed, 0 failed\n");

  const auto counts = server.Counts();
  // Stops here if the entry is absent, because at() below would throw.
  ASSERT_EQ(counts.count("com.wavecrest.harbourdash"), 1U);
  EXPECT_EQ(counts.at("com.wavecrest.harbourdash"), (promo::PackageCounts{1, 1}));
  EXPECT_EQ(counts.count("com.wavecrest.jetskistunts"), 0U);
  EXPECT_EQ(counts.size(), 1U);
}

}  // namespace
}  // namespace app
