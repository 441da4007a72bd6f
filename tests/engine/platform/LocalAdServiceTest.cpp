/*
 * Exercises LocalAdService, which shows no real ads but tracks what would be on screen. StartUp
 * has to come first; after it a banner can be shown, moved, hidden and destroyed, and
 * interstitials shown one after another. The tests read the state back through its getters and
 * counters, and check the log lines where a call is ignored or changes something.
 */
#include "engine/platform/LocalAdService.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Early calls are dropped, not queued: they leave a warning and change no state.
TEST(LocalAdServiceTest, NothingWorksBeforeStartUp) {
  LogCapture capture;
  LocalAdService ads;
  ads.BannerShow(BannerPosition::Bottom);
  ads.InterstitialShow();
  EXPECT_FALSE(ads.IsStartedUp());
  EXPECT_FALSE(ads.BannerExists());
  EXPECT_FALSE(ads.InterstitialIsReady());
  EXPECT_EQ(ads.InterstitialsShown(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Ads: BannerShow before StartUp; ignored"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Ads: InterstitialShow before StartUp; ignored"));
}

TEST(LocalAdServiceTest, StartUpOnceMakesAnInterstitialReady) {
  LogCapture capture;
  LocalAdService ads;
  ads.StartUp(AdPersonalisation::NonPersonalised);
  // The second call asks for the other kind of ads, so the checks below can tell that the first
  // call's choice stands. The single log line shows that the repeat is silent.
  ads.StartUp(AdPersonalisation::Personalised);
  EXPECT_TRUE(ads.IsStartedUp());
  EXPECT_TRUE(ads.InterstitialIsReady());
  EXPECT_EQ(ads.Personalisation(), AdPersonalisation::NonPersonalised);
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads: started up, requesting non-personalised ads"));
}

TEST(LocalAdServiceTest, RecordsAndLogsTheKindOfAdsItWouldRequest) {
  LogCapture capture;
  LocalAdService ads;
  ads.StartUp(AdPersonalisation::Personalised);
  EXPECT_EQ(ads.Personalisation(), AdPersonalisation::Personalised);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads: started up, requesting personalised ads"));

  ads.SetPersonalisation(AdPersonalisation::NonPersonalised);
  EXPECT_EQ(ads.Personalisation(), AdPersonalisation::NonPersonalised);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads: requesting non-personalised ads from now on"));
  // The count is taken before the repeated call, so any extra line would show as a difference.
  const std::size_t lines = capture.Lines().size();
  ads.SetPersonalisation(AdPersonalisation::NonPersonalised);  // no change, no line
  EXPECT_EQ(capture.Lines().size(), lines);
}

// The service starts in the constructor, before a test makes its LogCapture, so the start-up line
// isn't among the captured ones. GoogleTest builds a new fixture for each test, so the counters
// begin at zero.
class StartedAdServiceTest : public ::testing::Test {
 protected:
  StartedAdServiceTest() { ads_.StartUp(AdPersonalisation::NonPersonalised); }
  LocalAdService ads_;
};

TEST_F(StartedAdServiceTest, BannerShowHideAndMoveKeepOneBanner) {
  LogCapture capture;
  ads_.BannerShow(BannerPosition::Bottom);
  EXPECT_TRUE(ads_.BannerExists());
  EXPECT_TRUE(ads_.BannerVisible());
  EXPECT_EQ(ads_.BannerPlace(), BannerPosition::Bottom);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads: banner shown at the bottom"));

  // Hiding keeps the banner in existence, which is why showing it at the top afterwards moves it
  // and BannersCreated stays at 1.
  ads_.BannerHide();
  EXPECT_TRUE(ads_.BannerExists());
  EXPECT_FALSE(ads_.BannerVisible());

  ads_.BannerShow(BannerPosition::Top);
  EXPECT_TRUE(ads_.BannerVisible());
  EXPECT_EQ(ads_.BannerPlace(), BannerPosition::Top);
  EXPECT_EQ(ads_.BannersCreated(), 1);
}

// Unlike hiding, destroying ends the banner's life, so the next show has to create a second one.
TEST_F(StartedAdServiceTest, ShowAfterDestroyMakesANewBanner) {
  ads_.BannerShow(BannerPosition::Bottom);
  ads_.BannerDestroy();
  EXPECT_FALSE(ads_.BannerExists());
  EXPECT_FALSE(ads_.BannerVisible());
  ads_.BannerHide();  // nothing to hide
  EXPECT_FALSE(ads_.BannerExists());

  ads_.BannerShow(BannerPosition::Bottom);
  EXPECT_TRUE(ads_.BannerVisible());
  EXPECT_EQ(ads_.BannersCreated(), 2);
}

TEST_F(StartedAdServiceTest, InterstitialIsReloadedAfterEachShow) {
  ads_.InterstitialShow();
  // Nothing is called between the two shows, so the first must itself leave another interstitial
  // ready, or the count would stop at 1.
  ads_.InterstitialShow();
  EXPECT_EQ(ads_.InterstitialsShown(), 2);
  EXPECT_TRUE(ads_.InterstitialIsReady());
}

TEST_F(StartedAdServiceTest, NoFillMeansNothingIsShown) {
  LogCapture capture;
  // Stands for an ad request that came back empty. Showing then counts nothing and logs at Info
  // level, whereas a show before StartUp is a warning.
  ads_.SetInterstitialReady(false);
  EXPECT_FALSE(ads_.InterstitialIsReady());
  ads_.InterstitialShow();
  EXPECT_EQ(ads_.InterstitialsShown(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads: no interstitial ready; nothing shown"));

  ads_.SetInterstitialReady(true);
  ads_.InterstitialShow();
  EXPECT_EQ(ads_.InterstitialsShown(), 1);
}

}  // namespace
}  // namespace engine
