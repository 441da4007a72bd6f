/*
 * Tests the consent dialog of the menu and the two stored keys behind it. showConsent records that
 * the question is settled, and setConsent holds the answer, preset to a refusal until the player
 * agrees. Loading the menu scene again within a test stands for the next start, since the keys
 * stay in the store. The tests follow an answer from the button to the keys, the log, the time
 * scale and the next start. The last ones follow it on to the ad service, which picks personalised
 * or non-personalised ads from it.
 */
#include "game/services/ConsentScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AddressBook.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/LocalAdService.h"
#include "engine/state/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/services/Services.h"
#include "tests/support/RaceHarness.h"

namespace {

using engine::AdPersonalisation;
using engine::LogLevel;
using test_support::GameHarness;

constexpr const char* kPrivacyAddress = "https://wavecrest-games.example.com/privacy";

class ConsentScriptTest : public ::testing::Test {
 protected:
  // Starts the menu fixture as a new visit of the menu scene; the stored keys stay.
  void StartMenu() {
    h.Load(std::filesystem::path(JETSKI_FIXTURE_DIR) / "consent_menu.json");
    h.Frames(1);
  }
  game::ConsentScript& consent() { return h.Get<game::ConsentScript>("Consent"); }
  bool DialogShown() { return h.Object("Consent/Dialog").activeSelf(); }
  void Press(const std::string& control) {
    h.Get<engine::Button>("Consent/Dialog/Box/" + control).Click();
  }
  // Falls back to -1, which tells a key that was never written from a stored 0.
  int Stored(const char* key) { return h.engine().prefs().GetInt(key, -1); }
  double TimeScale() { return h.engine().time().timeScale; }

  // Declared before the harness, so it is built first and destroyed last and also catches what the
  // harness logs while it is set up.
  engine::LogCapture log;
  GameHarness h;
};

TEST_F(ConsentScriptTest, FirstStartAsksPresetsRefusalAndHoldsTimeStill) {
  StartMenu();
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(TimeScale(), 0.0);
  // Silence is not consent: the preset is written, and it is a refusal.
  EXPECT_EQ(Stored("setConsent"), 0);
  EXPECT_FALSE(game::ConsentScript::getuserconsent(h.engine().prefs()));
  // Showing the dialog does not settle the question; only an answer or a visit to the privacy page
  // writes this key.
  EXPECT_FALSE(h.engine().prefs().HasKey("showConsent"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Initailizing start called..."));
  EXPECT_FALSE(log.Contains("Consent Given as"));

  const double before = h.engine().time().time;
  // With the time scale at 0, two seconds of frames must leave game time where it was.
  h.Seconds(2.0);
  EXPECT_EQ(h.engine().time().time, before);
}

// The renderer prepares the first scene's UI before the first frame, so the dialog is already up
// (or away) once the scene has loaded.
TEST_F(ConsentScriptTest, DialogStateIsSetAsTheSceneLoads) {
  struct Case {
    int showConsent;  // -1: never written
    bool shown;
  };
  // The cases share one store, so the unwritten key has to come first; once it is set, the later
  // cases could not show that state.
  for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.showConsent);
    if (c.showConsent >= 0) h.engine().prefs().SetInt("showConsent", c.showConsent);
    // No frame is run after the load, since the dialog must already be right by then.
    h.Load(std::filesystem::path(JETSKI_FIXTURE_DIR) / "consent_menu.json");
    EXPECT_EQ(DialogShown(), c.shown);
  }
}

// One dialog control, the keys and log line it should leave behind, and what the next start should
// do.
struct AnswerCase {
  const char* control;
  int showConsent;  // -1: never written
  int setConsent;
  const char* line;
  bool dialogNextStart;
  const char* settledLine;  // logged at the next start when the question is settled
};

class ConsentAnswerTest : public ConsentScriptTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswerTest, AnswerIsStoredLoggedAndDecidesTheNextStart) {
  const AnswerCase& c = GetParam();
  StartMenu();
  Press(c.control);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(TimeScale(), 1.0);
  // Close leaves this at -1, so the question comes back at the next start, while setConsent still
  // holds the preset refusal.
  EXPECT_EQ(Stored("showConsent"), c.showConsent);
  EXPECT_EQ(Stored("setConsent"), c.setConsent);
  EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));

  // Cleared so that the lines checked below can only come from the second start.
  log.Clear();
  StartMenu();
  EXPECT_EQ(DialogShown(), c.dialogNextStart);
  EXPECT_EQ(TimeScale(), c.dialogNextStart ? 0.0 : 1.0);
  // The next start must not write its preset over an answer: after Yes the value is still 1.
  EXPECT_EQ(Stored("setConsent"), c.setConsent);
  if (c.dialogNextStart) {
    EXPECT_FALSE(log.Contains("Consent Given as"));
  } else {
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.settledLine));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentAnswerTest,
    ::testing::Values(AnswerCase{"Yes", 1, 1, "Consent: Yes pressed Consent Given 1", false,
                                 "Consent Given as True"},
                      AnswerCase{"No", 1, 0, "Consent: No pressed Consent Given 0", false,
                                 "Consent Given as False"},
                      // The close control only dismisses the dialog for this visit.
                      AnswerCase{"Close", -1, 0, "Consent: Decline pressed Consent Given 0", true,
                                 ""}),
    [](const auto& test) { return std::string(test.param.control); });

TEST_F(ConsentScriptTest, PrivacyPageSettlesTheQuestionWithoutConsent) {
  h.engine().addresses().Set("PrivacyPolicyAddress", kPrivacyAddress);
  StartMenu();
  Press("PrivacyPolicy");
  // Casting to a reference throws if the platform is of another type, so a wrong setup fails the
  // test at once. The headless platform records addresses and the test reads them back.
  const auto& platform = dynamic_cast<engine::HeadlessPlatform&>(h.engine().platform());
  ASSERT_EQ(platform.openedAddresses().size(), 1u);
  EXPECT_EQ(platform.openedAddresses().front(), kPrivacyAddress);
  // Opening the page marks the question as settled without touching the answer, which stays at the
  // preset 0.
  EXPECT_EQ(Stored("showConsent"), 1);
  EXPECT_EQ(Stored("setConsent"), 0);
  // The player still has to answer.
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(TimeScale(), 0.0);

  // The game is left without an answer; the next start asks nothing and holds a refusal.
  StartMenu();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Stored("setConsent"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Consent Given as False"));
}

TEST_F(ConsentScriptTest, PrivacyAddressFromTheSceneWinsOverTheAddressBook) {
  h.engine().addresses().Set("PrivacyPolicyAddress", kPrivacyAddress);
  StartMenu();
  // Set after the scene has started, which works because the link is read only when the page is
  // opened.
  consent().PrivacyLink = "https://example.org/scene-privacy";
  consent().openPrivacyPolicy();
  const auto& platform = dynamic_cast<engine::HeadlessPlatform&>(h.engine().platform());
  ASSERT_EQ(platform.openedAddresses().size(), 1u);
  EXPECT_EQ(platform.openedAddresses().front(), "https://example.org/scene-privacy");
}

TEST_F(ConsentScriptTest, PrivacyPageWithoutAnAddressOpensNothingButStillSettles) {
  StartMenu();
  // Neither the scene nor the address book has an address here. The visit still counts as settling
  // the question, and a warning takes the place of the page.
  consent().openPrivacyPolicy();
  const auto& platform = dynamic_cast<engine::HeadlessPlatform&>(h.engine().platform());
  EXPECT_TRUE(platform.openedAddresses().empty());
  EXPECT_EQ(Stored("showConsent"), 1);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "No address set for PrivacyPolicyAddress; nothing opened"));
}

TEST_F(ConsentScriptTest, ShowConsentDialogChangesNeitherKeysNorTime) {
  StartMenu();
  Press("No");
  // Reopens the dialog after it was settled. Time keeps running and the stored No stays until
  // another button is pressed, so merely looking again changes nothing.
  consent().ShowConsentDialog();
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(TimeScale(), 1.0);
  EXPECT_EQ(Stored("showConsent"), 1);
  EXPECT_EQ(Stored("setConsent"), 0);

  Press("Yes");
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Stored("setConsent"), 1);
}

TEST_F(ConsentScriptTest, ConsentQueryReadsAnyNonZeroValueAsConsent) {
  engine::PreferenceStore& prefs = h.engine().prefs();
  // The menu is not loaded, so neither key exists: that reads as no consent given and the question
  // still open.
  EXPECT_FALSE(game::ConsentScript::getuserconsent(prefs));
  EXPECT_TRUE(game::ConsentScript::showConsent(prefs));
  // Any value but 0 counts as consent, not just 1.
  prefs.SetInt("setConsent", 2);
  prefs.SetInt("showConsent", 1);
  EXPECT_TRUE(game::ConsentScript::getuserconsent(prefs));
  EXPECT_FALSE(game::ConsentScript::showConsent(prefs));
}

TEST_F(ConsentScriptTest, AdsArePersonalisedOnlyWhileConsentIsGiven) {
  StartMenu();
  game::AdService ads = game::Ads(consent());
  // Only the preset refusal is stored at this point, so the service starts with non-personalised
  // ads.
  ads.StartUp();  // at boot, before any answer
  EXPECT_EQ(h.ads().Personalisation(), AdPersonalisation::NonPersonalised);

  // The answer has to reach the running service by itself; StartUp is not called again.
  Press("Yes");
  EXPECT_EQ(h.ads().Personalisation(), AdPersonalisation::Personalised);
  // An answer closes the dialog, so it is opened again to take the consent back.
  consent().ShowConsentDialog();
  Press("No");
  EXPECT_EQ(h.ads().Personalisation(), AdPersonalisation::NonPersonalised);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ads: requesting non-personalised ads from now on"));
}

TEST_F(ConsentScriptTest, StoredConsentReachesTheAdServiceAtStartUp) {
  // Both keys are written before the menu loads, as if answered on an earlier run, so StartUp has
  // to find the consent in the store without a button press.
  h.engine().prefs().SetInt("showConsent", 1);
  h.engine().prefs().SetInt("setConsent", 1);
  StartMenu();
  game::Ads(consent()).StartUp();
  EXPECT_EQ(h.ads().Personalisation(), AdPersonalisation::Personalised);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ads: started up, requesting personalised ads"));
}

}  // namespace
