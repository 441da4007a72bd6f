/*
 * Runs the promotion tile against a real HTTP server on the loopback address and compares what the
 * image shows, what the server recorded and what was logged. A test first writes settings and
 * icons to a temporary folder, then calls Serve or PointAt, then MakeTile, which copies the chosen
 * root into the engine's address book. After that it runs frames: game time moves in fixed steps,
 * while the requests take real time beside it. Fetched promotions are kept in
 * CustomCrossPromo::shared(), which outlives tiles, scenes and engines, so it has to be emptied
 * between tests.
 */
#include "game/services/CustomCrossPromo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AddressBook.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/PngBytes.h"
#include "tests/support/ServerThread.h"
#include "tools/promo_server/PromoServer.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kOwn = "com.wavecrest.jetskistunts";
constexpr const char* kStore = "https://play.example.com/store/apps/details?id=";
constexpr double kFrame = 1.0 / 60.0;

// A promotion folder on disk, served by the real promotion server on 127.0.0.1.
class CustomCrossPromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shared state belongs to the process, not to an engine. Without this reset a tile would
    // find the promotions of the test before and fetch nothing.
    CustomCrossPromo::shared() = {};
    folder_ = std::make_unique<test_support::TempDir>();
    fs::create_directories(Files() / "Settings");
    fs::create_directories(Files() / "icons");
  }
  void TearDown() override {
    // The order matters: the engine goes first, with its tile, then the thread, whose functions
    // reach through server_, then the server, and last the folder it serves. Some tests call
    // TearDown and SetUp themselves between cases, so each step must also be harmless when
    // repeated.
    engine_.reset();
    thread_.reset();
    server_.reset();
    folder_.reset();
  }

  fs::path Root() const { return folder_->Path(); }
  fs::path Files() const { return Root() / "crosspromo" / "Android"; }
  static void WriteFile(const fs::path& file, const std::string& bytes) {
    test_support::WriteFileBytes(file, bytes);
  }
  void WriteSettings(const std::string& text) {
    WriteFile(Files() / "Settings" / "crossPromo.txt", text);
  }
  void WriteIcon(const std::string& package, int side = 8) {
    WriteFile(Files() / "icons" / (package + ".png"), ::test::EncodePng(side, side));
  }
  // Settings listing the packages in order, each with an icon.
  void Offer(const std::vector<std::string>& packages) {
    std::string text;
    for (const std::string& package : packages) {
      text += package + "\r\n";
      WriteIcon(package);
    }
    WriteSettings(text);
  }

  // Starts the server and points the addresses at it.
  void Serve() {
    server_ = std::make_unique<promo::PromoServer>(Root(), ":memory:");
    // Port 0 lets the system pick a free port, so test runs side by side don't collide. Bind
    // returns the chosen port, and the root address is built from it.
    const int port = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread_.emplace([this] { server_->Run(); }, [this] { server_->Stop(); },
                    [this] { return server_->IsRunning(); });
    PointAt("http://127.0.0.1:" + std::to_string(port) + "/");
  }
  // Addresses for tiles made from now on.
  void PointAt(const std::string& root) { root_ = root; }

  // A tile on a new engine; enabled at once unless told otherwise.
  CustomCrossPromo& MakeTile(bool enable = true) {
    // The engine is made once and kept, so a second call after CreateEmptyScene puts a new tile on
    // the same engine.
    if (!engine_) {
      engine_ = std::make_unique<engine::Engine>(engine::EngineServices::ForTests(), fs::path());
      engine_->CreateEmptyScene();
    }
    engine::AddressBook& book = engine_->addresses();
    // The folder name is appended without a separator, so the root has to end in a slash.
    book.Set("PromoBaseAddress", root_ + "crosspromo/");
    book.Set("PromoServerRoot", root_);
    book.Set("StorePageAddress", kStore);
    engine::GameObject& tile = engine_->scene()->CreateObject("Tile");
    // The object stays inactive while it is put together. Otherwise the promotion component could
    // be enabled before its package name is set, or before a test has changed a field such as
    // is3DGame.
    tile.SetActive(false);
    image_ = &tile.AddComponent<engine::Image>();
    // An odd colour and a button that can't be pressed stand for the scene's own look, so a test
    // can tell whether the tile has touched them.
    image_->color = engine::Color(0.2F, 0.3F, 0.4F, 0.5F);
    button_ = &tile.AddComponent<engine::Button>();
    button_->interactable = false;
    auto& promo = tile.AddComponent<CustomCrossPromo>();
    promo.ApplicationPackage = kOwn;
    if (enable) tile.SetActive(true);
    return promo;
  }

  // Frames of 1/60 s of game time, paced so that the server's answers come in meanwhile.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Frame() {
    // Each call moves the game on by 1/60 s, however fast the loop runs. The pause is made only
    // while a request is under way, so a long run of idle frames takes little real time.
    engine_->RunFrame(kFrame);
    if (engine_->http().ActiveCount() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Frames until no request is under way. The deadline is generous because a loaded machine
  // serves local requests slowly; the loop ends as soon as they are done.
  // Frames until the first promotion's icon is in (at most a few seconds).
  void UntilFirstPromotion() {
    // This is a reference to the live list, so the loop sees an icon as soon as the tile adds it.
    // On reaching the deadline the method returns without failing, so the caller must check the
    // size itself.
    const auto& promotions = CustomCrossPromo::shared().promotionalSprites;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (promotions.empty() && Clock::now() < deadline) Frame();
  }
  void Settle() {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // At least one frame runs before the count is read. As it is read only between frames, a chain
    // of downloads is waited out only if the next request has begun by the end of the frame that
    // finished the last.
    do {
      Frame();
    } while (engine_->http().ActiveCount() > 0 && Clock::now() < deadline);
  }
  // Frames up to the next rotation step, then until its requests are done.
  void NextStep() {
    // With a period of 3 s this runs 179 frames, and Settle adds at least one more, the 180th, on
    // which the step falls due. Settle then waits for the impression report, so the server's
    // counts are up to date on return.
    Frames(static_cast<int>(CustomCrossPromo::kRotationPeriod * 60.0) - 1);
    Settle();
  }

  std::vector<std::string> Requests() const {
    // Tests that never call Serve have no server, and for them the list is empty.
    return server_ ? server_->Requests() : std::vector<std::string>{};
  }
  // The prefix decides what is counted: "/crosspromo/" takes in settings and icons together, while
  // the reports of impressions and clicks go to "/ads_mgmt/" and stay out.
  long Count(const std::string& prefix) const {
    const auto requests = Requests();
    return std::count_if(requests.begin(), requests.end(),
                         [&prefix](const std::string& r) { return r.starts_with(prefix); });
  }
  const std::vector<std::string>& Opened() {
    // The cast isn't checked at run time. It relies on the engine having been made with
    // EngineServices::ForTests in MakeTile, so a tile must exist before this is called.
    return static_cast<engine::HeadlessPlatform&>(engine_->platform()).openedAddresses();
  }
  // Error lines that start with the text.
  long Errors(std::string_view start) const {
    // A count, unlike Contains, tells an error logged once from one repeated at each rotation
    // step.
    return std::count_if(log_.Lines().begin(), log_.Lines().end(), [start](const auto& line) {
      return line.level == engine::LogLevel::Error && line.text.starts_with(start);
    });
  }
  // Finds the promotion by the identity of its texture, not by the tile's index, so it reports
  // what is really on the image. The result is "?" for a texture that belongs to no promotion and
  // empty for no texture.
  std::string Shown() const {
    for (const CustomSprite& promotion : CustomCrossPromo::shared().promotionalSprites) {
      if (promotion._sprite.texture == image_->texture) return promotion._package;
    }
    return image_->texture ? "?" : "";
  }

  std::unique_ptr<test_support::TempDir> folder_;
  std::string root_;
  std::unique_ptr<promo::PromoServer> server_;
  std::optional<::test::ServerThread> thread_;
  std::unique_ptr<engine::Engine> engine_;
  // Both pointers are borrowed from the tile made last and are valid only while its scene lives.
  // After a new scene, MakeTile must run before they are used again.
  engine::Image* image_ = nullptr;
  engine::Button* button_ = nullptr;
  // The capture lasts as long as the fixture object and SetUp doesn't renew it, so a test that
  // loops over cases has to clear it by hand.
  engine::LogCapture log_;
};

TEST(CustomCrossPromoParse, CutsAtEveryCrAndLfAndKeepsPiecesAsTheyAre) {
  // Each CR and each LF ends a piece, and empty pieces are dropped: "a\rb\r\r\nc" splits into a,
  // b, two empty pieces and c, which leaves three. Spaces and tabs are part of a name and stay.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"a\r\n\r\nb\n", {"a", "b"}},
      {"a\rb\r\r\nc", {"a", "b", "c"}},
      {" a \n\tb", {" a ", "\tb"}},
      {"\r\n\n\r", {}},
      {"", {}},
      {"only", {"only"}},
  };
  for (const auto& [text, packages] : cases) {
    EXPECT_EQ(CustomCrossPromo::ParsePackages(text), packages) << text;
  }
}

TEST_F(CustomCrossPromoTest, TheCrLfExampleFetchesBothIcons) {
  WriteSettings("a\r\n\r\nb\n");
  WriteIcon("a");
  WriteIcon("b");
  Serve();
  MakeTile();
  Settle();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "CustomCrossPromoStarted.."));
  EXPECT_EQ(CustomCrossPromo::shared().packages, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(CustomCrossPromo::shared().platform, "Android");
  const auto requests = Requests();
  // The whole list is compared, which also fixes the order: settings first, then the icons as
  // listed. The blank line between a and b leads to no request.
  EXPECT_EQ(requests, (std::vector<std::string>{"/crosspromo/Android/Settings/crossPromo.txt",
                                                "/crosspromo/Android/icons/a.png",
                                                "/crosspromo/Android/icons/b.png"}));
  EXPECT_TRUE(log_.Contains("Promotions2"));
}

TEST_F(CustomCrossPromoTest, RotatesEveryThreeSecondsReportsEachOnceAndOpensTheTappedPage) {
  Offer({"A", "B", "C"});
  Serve();
  CustomCrossPromo& tile = MakeTile();
  Settle();
  EXPECT_EQ(tile.currentPromotionIndex(), -1);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(button_->interactable);
  tile.onClick();  // nothing on show yet
  EXPECT_TRUE(Opened().empty());

  std::vector<std::string> shown;
  // Four steps over three promotions show that the rotation wraps round to A. The two taps come
  // while B is on show.
  for (int step = 0; step < 4; ++step) {
    NextStep();
    shown.push_back(Shown());
    if (Shown() == "B" && step == 1) {
      tile.onClick();
      tile.onClick();
      Settle();
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "A"}));
  EXPECT_EQ(image_->color, engine::Color(1.0F));
  EXPECT_TRUE(button_->interactable);
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{std::string(kStore) + "B", std::string(kStore) + "B"}));
  // A was shown at the first and the fourth step but has one impression, because a package is
  // reported once per enable. Clicks aren't limited in this way: both taps on B count.
  const auto counts = server_->Counts();
  EXPECT_EQ(counts.at("A"), (promo::PackageCounts{1, 0}));
  EXPECT_EQ(counts.at("B"), (promo::PackageCounts{1, 2}));
  EXPECT_EQ(counts.at("C"), (promo::PackageCounts{1, 0}));
  EXPECT_EQ(Count("/ads_mgmt/controllers/set_ads_stats.php?package_id=B&click=1&impression=0"), 2);
  EXPECT_EQ(Count("/ads_mgmt/controllers/set_ads_stats.php?package_id=A&click=0&impression=1"), 1);
}

TEST_F(CustomCrossPromoTest, TheStepComesAtThreeSecondsNotBefore) {
  Offer({"A"});
  Serve();
  MakeTile();
  Settle();
  const double fetched = engine_->time().time;
  while (engine_->time().time - fetched < CustomCrossPromo::kRotationPeriod - 0.05) Frame();
  // The loop stops about 2.95 s after the fetch, with nothing shown yet. Six more frames add 0.1 s
  // and so pass the 3 s mark.
  EXPECT_EQ(Shown(), "");
  Frames(6);
  EXPECT_EQ(Shown(), "A");
}

TEST_F(CustomCrossPromoTest, TheOwnPackageIsFetchedButNeverShownOrReported) {
  Offer({"A", kOwn, "B"});
  Serve();
  CustomCrossPromo& tile = MakeTile();
  Settle();
  EXPECT_EQ(Count(std::string("/crosspromo/Android/icons/") + kOwn + ".png"), 1);
  // Three packages are listed and three icons fetched, but the own one isn't kept as a promotion,
  // so the log says two and the rotation goes A, B, A, B.
  EXPECT_TRUE(log_.Contains("Promotions2"));
  std::vector<std::string> shown;
  for (int step = 0; step < 4; ++step) {
    NextStep();
    shown.push_back(Shown());
    tile.onClick();
  }
  Settle();
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A", "B"}));
  EXPECT_EQ(server_->Counts().count(kOwn), 0U);
  for (const std::string& opened : Opened()) EXPECT_EQ(opened.find(kOwn), std::string::npos);
}

TEST_F(CustomCrossPromoTest, TimeScaleZeroHoldsTheRotation) {
  Offer({"A", "B"});
  Serve();
  CustomCrossPromo& tile = MakeTile();
  Settle();
  NextStep();
  EXPECT_EQ(Shown(), "A");
  engine_->SetTimeScale(0.0);
  // 600 frames would be 10 s at normal speed, more than three periods, so a rotation that ignored
  // the time scale would have moved on.
  Frames(600);
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(tile.currentPromotionIndex(), 0);
  engine_->SetTimeScale(1.0);
  NextStep();
  EXPECT_EQ(Shown(), "B");
}

TEST_F(CustomCrossPromoTest, ASecondEnableSendsNoSettingsOrIconRequestAndReportsAgain) {
  Offer({"A", "B"});
  Serve();
  CustomCrossPromo& tile = MakeTile();
  Settle();
  NextStep();
  NextStep();
  EXPECT_EQ(Shown(), "B");
  const std::size_t fetches = Count("/crosspromo/");
  // One settings request and two icons. The later checks against this number prove that neither a
  // second enable nor a new scene fetches again.
  EXPECT_EQ(fetches, 3U);

  tile.SetEnabled(false);
  Frames(400);  // no rotation while disabled
  EXPECT_EQ(Shown(), "B");
  EXPECT_TRUE(tile.packageCheck().size() == 2U);
  // Dropping the texture makes the next check mean something: B can only be back because enabling
  // the tile has set it again.
  image_->texture.reset();
  tile.SetEnabled(true);
  // The list is emptied and the promotion on show is back at once, reported again.
  EXPECT_EQ(Shown(), "B");
  EXPECT_EQ(tile.packageCheck(), std::vector<std::string>{"B"});
  NextStep();
  EXPECT_EQ(Shown(), "A");  // goes on from its last index
  NextStep();
  EXPECT_EQ(Count("/crosspromo/"), fetches);
  // A was reported by the first step and again by the first step after the second enable, B by the
  // second step and by the enable itself, which makes two each.
  EXPECT_EQ(server_->Counts().at("A").impressions, 2);
  EXPECT_EQ(server_->Counts().at("B").impressions, 2);

  // A new tile, as after a scene load, shows the first promotion at once, pressable, without
  // fetching, and rotates on from there.
  engine_->CreateEmptyScene();
  MakeTile();
  EXPECT_EQ(Shown(), "A");
  EXPECT_TRUE(button_->interactable);
  NextStep();
  EXPECT_EQ(Shown(), "B");
  EXPECT_EQ(Count("/crosspromo/"), fetches);
}

TEST_F(CustomCrossPromoTest, SettingsFailuresLogTheErrorAndScheduleNoRotation) {
  struct Case {
    std::optional<std::string> settings;  // none: no file
    std::string logged;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "Error .. HTTP 404"},
      {std::string(CustomCrossPromo::kMaxSettingsBytes + 1, 'a'),
       "Error .. the answer is larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Each case gets a new folder, server and engine and an empty shared state, as if it were a
    // test of its own.
    TearDown();
    SetUp();
    if (c.settings) WriteSettings(*c.settings);
    Serve();
    CustomCrossPromo& tile = MakeTile();
    Settle();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.logged));
    EXPECT_FALSE(tile.IsInvoking("verifyTextures"));
    // 400 frames are about 6.7 s, or two rotation periods, so a step scheduled by mistake would
    // have changed the colour by now.
    Frames(400);
    EXPECT_EQ(image_->color, engine::Color(0.2F, 0.3F, 0.4F, 0.5F));  // the scene's look
    EXPECT_EQ(Count("/crosspromo/Android/icons/"), 0);
    log_.Clear();
  }
}

TEST_F(CustomCrossPromoTest, AServerThatIsDownLeavesTheTileAsItWas) {
  // Serve isn't called here. The address names a port on which nothing listens, so the connection
  // itself fails and there is no HTTP answer.
  PointAt("http://127.0.0.1:" + std::to_string(::test::ClosedPort()) + "/");
  CustomCrossPromo& tile = MakeTile();
  Settle();
  EXPECT_EQ(Errors("Error .. Failed to connect to 127.0.0.1"), 1);
  EXPECT_FALSE(tile.IsInvoking("verifyTextures"));
  EXPECT_EQ(image_->color, engine::Color(0.2F, 0.3F, 0.4F, 0.5F));
}

TEST_F(CustomCrossPromoTest, ABadIconIsSkippedAndTheOthersStillCome) {
  Offer({"A", "B", "C", "D", "E"});
  // Only A stays usable. B is missing, C isn't a PNG at all, D is a PNG cut off halfway, and E is
  // one byte over the size limit; each takes a different way to fail.
  fs::remove(Files() / "icons" / "B.png");
  WriteFile(Files() / "icons" / "C.png", "<html>not a picture</html>");
  std::string cut = ::test::EncodePng(8, 8);
  WriteFile(Files() / "icons" / "D.png", cut.substr(0, cut.size() / 2));
  WriteFile(Files() / "icons" / "E.png", std::string(CustomCrossPromo::kMaxIconBytes + 1, 'x'));
  Serve();
  MakeTile();
  Settle();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Error .. HTTP 404"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Error .. not a PNG image"));
  EXPECT_EQ(Errors("Error .. corrupt PNG image"), 1);
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Error, "Error .. the answer is larger than 1048576 bytes"));
  EXPECT_TRUE(log_.Contains("Promotions1"));
  // All five were requested, so a failed icon doesn't end the downloads behind it.
  EXPECT_EQ(Count("/crosspromo/Android/icons/"), 5);
  NextStep();
  EXPECT_EQ(Shown(), "A");
}

TEST_F(CustomCrossPromoTest, NoPromotionsLogOnceAndATapDoesNothing) {
  // The own package is never offered and B has no icon, so the fetch ends with an empty list of
  // promotions.
  Offer({kOwn, "B"});
  fs::remove(Files() / "icons" / "B.png");
  Serve();
  CustomCrossPromo& tile = MakeTile();
  Settle();
  EXPECT_TRUE(log_.Contains("Promotions0"));
  const std::size_t before = Requests().size();
  for (int step = 0; step < 3; ++step) {
    NextStep();
    tile.onClick();
  }
  Settle();
  EXPECT_EQ(Errors("Error in verifyTextures: no promotion at index 0 of 0"), 1);  // not each step
  EXPECT_EQ(image_->color, engine::Color(1.0F));  // set before the step failed
  EXPECT_FALSE(image_->texture);
  EXPECT_FALSE(button_->interactable);  // nothing to offer, so the placeholder stays
  EXPECT_EQ(Requests().size(), before);
  EXPECT_TRUE(Opened().empty());

  // The next enable fetches again and appends.
  WriteIcon("B");
  tile.SetEnabled(false);
  tile.SetEnabled(true);
  Settle();
  // The log still holds the lines of the first fetch, but that one wrote "Promotions0", so this
  // line can only come from the second.
  EXPECT_TRUE(log_.Contains("Promotions1"));
}

TEST_F(CustomCrossPromoTest, HostileIdentifiersReachTheServerPercentEncoded) {
  // Left as they are, the ampersand and equals sign would add a click parameter of their own to
  // the report, and the # would cut off the rest of the address.
  const std::string odd = "odd name&click=1#x";
  // The slashes of the first name become %2F, so it stays a single path segment below icons. It
  // has no icon there, which leaves the odd name as the one promotion.
  WriteSettings("../../secret\n" + odd + "\n");
  WriteIcon(odd);
  Serve();
  CustomCrossPromo& tile = MakeTile();
  Settle();
  NextStep();
  EXPECT_EQ(Shown(), odd);
  tile.onClick();
  Settle();
  const auto requests = Requests();
  const std::string stats = "/ads_mgmt/controllers/set_ads_stats.php?package_id=";
  const std::string encoded = "odd%20name%26click%3D1%23x";
  const std::vector<std::string> expected = {
      "/crosspromo/Android/Settings/crossPromo.txt",
      "/crosspromo/Android/icons/..%2F..%2Fsecret.png",
      "/crosspromo/Android/icons/" + encoded + ".png",
      stats + encoded + "&click=0&impression=1",
      stats + encoded + "&click=1&impression=0",
  };
  EXPECT_EQ(requests, expected);
  EXPECT_EQ(server_->Counts().at(odd), (promo::PackageCounts{1, 1}));
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{std::string(kStore) + "odd%20name%26click%3D1%23x"}));
}

TEST_F(CustomCrossPromoTest, AServerThatNeverAnswersLeavesFramesTheirNormalTime) {
  const ::test::SilentPeer peer;
  PointAt(peer.Address());
  // MakeTile creates the engine, so the limits can't be set before it. The tile therefore starts
  // inactive and sends its request only once the short timeout is in place.
  CustomCrossPromo& tile = MakeTile(false);
  engine_->http().SetLimits(engine::HttpLimits{5000, 400, 3});
  tile.gameObject().SetActive(true);
  // Frames run on while the request waits out its 400 ms; a frame that waited for the server
  // would take the whole timeout in one.
  int framesWhileWaiting = 0;
  // The upper bound ends the loop even if the request never times out.
  while (engine_->http().ActiveCount() == 1U && framesWhileWaiting < 100000) {
    engine_->RunFrame(kFrame);
    ++framesWhileWaiting;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // With pauses of 1 ms some hundreds of frames can fit into 400 ms. Five leaves room for a slow
  // machine but still fails if one frame sits through the wait.
  EXPECT_GE(framesWhileWaiting, 5);
  Settle();
  EXPECT_EQ(Errors("Error .. Operation timed out"), 1);
}

TEST_F(CustomCrossPromoTest, A2DGameUsesTheTwoDFolder) {
  fs::create_directories(Root() / "crosspromo" / "2D" / "Android" / "Settings");
  WriteFile(Root() / "crosspromo" / "2D" / "Android" / "Settings" / "crossPromo.txt", "");
  Serve();
  CustomCrossPromo& tile = MakeTile(false);
  // The flag has to be set before the tile becomes active, because the settings request goes out
  // on enabling and its path depends on the flag.
  tile.is3DGame = false;
  tile.gameObject().SetActive(true);
  Settle();
  EXPECT_EQ(Requests(),
            (std::vector<std::string>{"/crosspromo/2D/Android/Settings/crossPromo.txt"}));
  EXPECT_FALSE(tile.IsInvoking("makeTextures"));
  EXPECT_EQ(Errors(""), 0);
}

TEST_F(CustomCrossPromoTest, AnEndlessListKeepsAtMostSixteenPromotionsAnd32MegabytesOfIcons) {
  struct Case {
    int offered;
    int side;
    std::size_t kept;
    long iconRequests;
  };
  // The first two cases meet the limit of 16 promotions. In the third, an icon of 1024 by 1024
  // pixels takes 4 MB at four bytes a pixel, so eight fill the 32 MB; the ninth is still fetched,
  // since its size is known only then, and is not kept.
  for (const Case& c : {Case{20, 8, 16, 16}, Case{16, 8, 16, 16}, Case{12, 1024, 8, 9}}) {
    SCOPED_TRACE(std::to_string(c.offered) + " icons of " + std::to_string(c.side));
    TearDown();
    SetUp();
    log_.Clear();
    std::string settings;
    for (int i = 0; i < c.offered; ++i) {
      settings += "p" + std::to_string(i) + "\n";
      WriteIcon("p" + std::to_string(i), c.side);
    }
    WriteSettings(settings);
    Serve();
    MakeTile();
    Settle();
    EXPECT_EQ(CustomCrossPromo::shared().promotionalSprites.size(), c.kept);
    EXPECT_EQ(Count("/crosspromo/Android/icons/"), c.iconRequests);
    EXPECT_TRUE(log_.Contains("Promotions" + std::to_string(c.kept)));
    const long skippedLines = std::count_if(
        log_.Lines().begin(), log_.Lines().end(),
        [](const auto& line) { return line.text.starts_with("Promotions: keeping"); });
    // The notice comes once when something was left out. Exactly 16 offered icons are all kept, so
    // that case must log none.
    EXPECT_EQ(skippedLines, static_cast<std::size_t>(c.offered) > c.kept ? 1 : 0);
  }
}

TEST_F(CustomCrossPromoTest, IconsStoppedWithTheMenuAreFetchedAtTheNextEnable) {
  Offer({"A", "B", "C"});
  Serve();
  CustomCrossPromo& tile = MakeTile();
  const auto& promotions = CustomCrossPromo::shared().promotionalSprites;
  UntilFirstPromotion();
  ASSERT_EQ(promotions.size(), 1U);
  // Deactivating the object stops the download routine, unlike switching off just the component,
  // so the list stays at one promotion until the next enable.
  tile.gameObject().SetActive(false);  // the menu goes while B is on its way
  Settle();
  EXPECT_EQ(promotions.size(), 1U);
  tile.gameObject().SetActive(true);
  EXPECT_EQ(Shown(), "A");
  Settle();
  ASSERT_EQ(promotions.size(), 3U);
  EXPECT_EQ(promotions[1]._package, "B");
  EXPECT_EQ(promotions[2]._package, "C");
  // The package list survives in the shared state, so the second enable asks only for the icons
  // still lacking and not for the settings.
  EXPECT_EQ(Count("/crosspromo/Android/Settings/"), 1);
  EXPECT_TRUE(log_.Contains("Promotions3"));
}

TEST_F(CustomCrossPromoTest, ReEnablingWhileIconsDownloadFetchesEachIconOnce) {
  Offer({"A", "B", "C"});
  Serve();
  CustomCrossPromo& tile = MakeTile();
  const auto& promotions = CustomCrossPromo::shared().promotionalSprites;
  UntilFirstPromotion();
  tile.SetEnabled(false);  // the download routine goes on while the component is off
  tile.SetEnabled(true);
  Settle();
  ASSERT_EQ(promotions.size(), 3U);
  EXPECT_EQ(promotions[1]._package, "B");
  // Three requests for three icons show that the second enable didn't start another routine beside
  // the one still running.
  EXPECT_EQ(Count("/crosspromo/Android/icons/"), 3);
}

}  // namespace
}  // namespace game
