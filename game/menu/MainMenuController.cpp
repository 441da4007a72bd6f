/*
 * Moves the player between the menu panels and saves the choices that the race scene reads later.
 * Panel changes run as routines that start a fade, wait one second and then swap panels, so a
 * button method returns before the screen has changed. Level and jet ski go through SavedProgress,
 * and loading the race passes just a scene number. LevelsUnlocked and EarnedCoins are copies of
 * saved values, so a purchase or unlock reads them back before ShowCoins or CheckLevels redraws.
 * Jet ski numbers count from 1, while the lists behind them count from 0.
 */
#include "game/menu/MainMenuController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AddressBook.h"
#include "engine/ui/PanelAnimation.h"
#include "game/menu/PlayUIAnim.h"
#include "game/menu/SceneLinks.h"
#include "game/services/Services.h"

namespace game {
namespace {
constexpr int kRaceScene = 1;
constexpr double kFadeSeconds = 1.0;
constexpr double kLoadingSeconds = 3.0;

// Does nothing for an empty link or an object without a Button, so callers can pass the result of
// Entry unchecked.
void SetInteractable(engine::GameObject* object, bool interactable) {
  if (object == nullptr) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->interactable = interactable;
}
}  // namespace

// No link here is marked engine::Required, unlike those of GameController, so one may be empty.
// That is why the methods below go through SetActive, Entry or a null test.
void MainMenuController::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("LevelsUnlocked", LevelsUnlocked);
  v.Visit("EarnedCoins", EarnedCoins);
  v.Visit("LevelNo", LevelNo);
  v.Visit("BoatSelected", BoatSelected);
  v.Visit("allLevels", allLevels);
  v.Visit("allJetSki", allJetSki);
  v.Visit("FadePanel", FadePanel);
  v.Visit("loading", loading);
  v.Visit("MMCam", MMCam);
  v.Visit("MMItems", MMItems);
  v.Visit("MMPanel", MMPanel);
  v.Visit("LSPanel", LSPanel);
  v.Visit("BSPanel", BSPanel);
  v.Visit("JetSki_BuyButton", JetSki_BuyButton);
  v.Visit("GoButton", GoButton);
  v.Visit("JetSkiSelectionButtons", JetSkiSelectionButtons);
  v.Visit("earnedCoinsText", earnedCoinsText);
  v.Visit("NotEnoughCoins", NotEnoughCoins);
  v.Visit("Lock", Lock);
  v.Visit("SettingsPanel", SettingsPanel);
  v.Visit("levelsHelp", levelsHelp);
  v.Visit("lowQ", lowQ);
  v.Visit("highQ", highQ);
  v.Visit("graphicsQuality", graphicsQuality);
}

// LevelSelect and BuyJetSki take an int from the caller: the level number and the price. The
// transition routines are not registered; they are reached through the button methods.
void MainMenuController::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("PlayButton", this, &MainMenuController::PlayButton);
  ops.Add("BackToMM", this, &MainMenuController::BackToMM);
  ops.Add("BackToLS", this, &MainMenuController::BackToLS);
  ops.Add("GoToBS", this, &MainMenuController::GoToBS);
  ops.Add("StartRace", this, &MainMenuController::StartRace);
  ops.Add("Settings", this, &MainMenuController::Settings);
  ops.Add("LowQ", this, &MainMenuController::LowQ);
  ops.Add("HighQ", this, &MainMenuController::HighQ);
  ops.Add("More", this, &MainMenuController::More);
  ops.Add("Rate", this, &MainMenuController::Rate);
  ops.Add("PrivacyPolicy", this, &MainMenuController::PrivacyPolicy);
  ops.Add("CheckLevels", this, &MainMenuController::CheckLevels);
  ops.Add("LevelSelect", this, &MainMenuController::LevelSelect);
  ops.Add("NextBoat", this, &MainMenuController::NextBoat);
  ops.Add("PreviousBoat", this, &MainMenuController::PreviousBoat);
  ops.Add("DisplaySelectedBoat", this, &MainMenuController::DisplaySelectedBoat);
  ops.Add("BuyJetSki", this, &MainMenuController::BuyJetSki);
  ops.Add("UnlockLevel_OnRewardedVideo", this, &MainMenuController::UnlockLevel_OnRewardedVideo);
}

void MainMenuController::Start() {
  // The delays of the menu items count game time, so a time scale left at another value would
  // stretch or stop them.
  engine().SetTimeScale(1.0);
  SavedProgress progress = Progress(*this);
  LevelsUnlocked = progress.LevelsUnlocked();
  EarnedCoins = progress.EarnedCoins();
  ShowCoins();
  graphicsQuality = progress.Graphics();
  // The stored quality is shown, not chosen again: only a press is the player's own choice.
  showingStoredQuality_ = true;
  // LowQ and HighQ are reused to set the two buttons, which also writes the same value back to the
  // progress. A stored value other than 0 or 1 leaves both buttons as the scene has them.
  if (graphicsQuality == 0) LowQ();
  if (graphicsQuality == 1) HighQ();
  showingStoredQuality_ = false;
  ToggleFade();
  if (isLS) {
    SetActive(MMPanel, true);
    SetActive(LSPanel, false);
    ScheduleMenuItemAnimations();
    // The flag is static and outlives the scene, so it is cleared once used; otherwise later menu
    // loads would take this branch too.
    isLS = false;
    HideBanner();
  } else {
    ScheduleMenuItemAnimations();
  }
  CheckLevels();
  // Jet ski 1 is granted on each start, so there is at least one that DisplaySelectedBoat accepts
  // for racing.
  progress.SetJetSkiOwnership(1, keys::kJetSkiOwned);
  HideBanner();
  Analytics(*this).ReportEvent("MainMenu Splash");
}

void MainMenuController::PlayButton() {
  PlayButtonSound();
  StartRoutine("MMToLS", MMToLS());
  Analytics(*this).ReportEvent("Play Clicked");
}

void MainMenuController::BackToMM() {
  PlayButtonSound();
  StartRoutine("LSToMM", LSToMM());
}

void MainMenuController::BackToLS() {
  PlayButtonSound();
  StartRoutine("BSToLS", BSToLS());
}

void MainMenuController::GoToBS() {
  PlayButtonSound();
  StartRoutine("LSToBS_Transition", LSToBS_Transition());
}

// Carries no jet ski or level: LevelSelect and DisplaySelectedBoat have saved both by the time the
// garage is on screen.
void MainMenuController::StartRace() { StartRoutine("StartRaceTransition", StartRaceTransition()); }

void MainMenuController::Settings() { engine::TogglePanelOf(SettingsPanel); }

void MainMenuController::LowQ() { SetQuality(0); }

void MainMenuController::HighQ() { SetQuality(1); }

// Saves the value on each call, but marks it as the player's choice just when Start is not
// replaying the stored one.
void MainMenuController::SetQuality(int value) {
  SavedProgress progress = Progress(*this);
  progress.SetGraphics(value);
  if (!showingStoredQuality_) progress.SetGraphicsChosen();
  // The current choice is the greyed-out button.
  if (lowQ != nullptr) lowQ->interactable = value != 0;
  if (highQ != nullptr) highQ->interactable = value == 0;
}

void MainMenuController::More() { OpenLink("DeveloperPageAddress"); }

void MainMenuController::Rate() { OpenLink("GamePageAddress"); }

void MainMenuController::PrivacyPolicy() { OpenLink("PrivacyPolicyAddress"); }

// The argument is a key into the engine's address book, not an address; the platform goes along
// with it to the lookup.
void MainMenuController::OpenLink(std::string_view addressName) {
  PlayButtonSound();
  engine().addresses().Open(addressName, engine().platform());
}

engine::Routine MainMenuController::MMToLS() {
  // Starts while the main menu panel is still active; it is switched off after the wait below.
  ScheduleMenuItemAnimations();
  ToggleFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  // There is no wait between this toggle and the panel changes, so they happen in one step of the
  // routine.
  ToggleFade();
  SetActive(MMPanel, false);
  SetActive(LSPanel, true);
  SetActive(loading, false);
}

engine::Routine MainMenuController::LSToMM() {
  ToggleFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  SetActive(LSPanel, false);
  SetActive(MMPanel, true);
  // Comes after the panel is active again, the reverse of MMToLS, where the items play before
  // their panel goes.
  ScheduleMenuItemAnimations();
  ToggleFade();
}

engine::Routine MainMenuController::LSToBS_Transition() {
  ToggleFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  ToggleFade();
  // Sets the buy button, lock and go button for BoatSelected before the garage panel is shown, so
  // the panel opens in a matching state.
  DisplaySelectedBoat();
  SetActive(LSPanel, false);
  SetActive(MMPanel, false);
  SetActive(BSPanel, true);
  if (MMCam != nullptr) MMCam->SetEnabled(true);
  SetActive(Entry(allJetSki, 0), true);
}

engine::Routine MainMenuController::BSToLS() {
  ToggleFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  SetActive(BSPanel, false);
  SetActive(Entry(allJetSki, 0), false);
  // Goes back to the first jet ski, so the next visit to the garage starts from 1 and agrees with
  // LSToBS_Transition, which switches on entry 0.
  BoatSelected = 1;
  HideAllBoats();
  SetActive(LSPanel, true);
  ToggleFade();
}

// Takes five seconds in all: one to fade, three on the loading panel, one to fade again. The
// toggles must stay in this order, as each flips the state left by the one before: cover, reveal
// the loading panel, cover until the scene loads.
engine::Routine MainMenuController::StartRaceTransition() {
  ToggleFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  ToggleFade();
  SetActive(loading, true);
  SetActive(BSPanel, false);
  co_await engine::WaitSeconds(kLoadingSeconds);
  ToggleFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  engine().LoadScene(kRaceScene);
}

void MainMenuController::CheckLevels() {
  // Buttons are switched on here but not off, so locked levels must start disabled in the scene. A
  // count above the list is harmless: with 10 buttons and 12 levels unlocked, Entry gives null for
  // the last two.
  for (int i = 0; i < LevelsUnlocked; ++i) SetInteractable(Entry(allLevels, i), true);
  if (levelsHelp != nullptr) {
    levelsHelp->SetActive(static_cast<std::size_t>(LevelsUnlocked) < allLevels.size());
  }
}

void MainMenuController::LevelSelect(int levelno) {
  LevelNo = levelno;
  // Saved before the garage opens, because GameController takes its level from the saved progress.
  // The number counts from 1.
  Progress(*this).SetLevelNo(levelno);
  GoToBS();
  Analytics(*this).ReportEvent("Level " + std::to_string(levelno) + " Selected");
}

void MainMenuController::NextBoat() {
  PlayButtonSound();
  // Must come before DisplaySelectedBoat, which switches on one jet ski and leaves the others as
  // they are.
  HideAllBoats();
  // Wraps within 1 to kJetSkiCount: 1 gives 1 % 3 + 1 = 2, and 3 gives 3 % 3 + 1 = 1.
  BoatSelected = BoatSelected % kJetSkiCount + 1;
  DisplaySelectedBoat();
}

void MainMenuController::PreviousBoat() {
  PlayButtonSound();
  HideAllBoats();
  // The same ring backwards: 1 goes to 3, and 3 goes to 2.
  BoatSelected = BoatSelected <= 1 ? kJetSkiCount : BoatSelected - 1;
  DisplaySelectedBoat();
}

// Brings the garage in line with BoatSelected and the saved ownership. An owned jet ski is also
// saved as the one to race, so browsing past it selects it; a locked one leaves the saved
// selection alone and disables the go button.
void MainMenuController::DisplaySelectedBoat() {
  const int index = BoatSelected - 1;
  SetActive(Entry(allJetSki, index), true);
  SavedProgress progress = Progress(*this);
  const bool owned = progress.JetSkiOwnership(BoatSelected) != keys::kJetSkiLocked;
  SetActive(Entry(JetSki_BuyButton, index), !owned);
  SetInteractable(GoButton, owned);
  if (owned) progress.SetSelectedBoat(BoatSelected);
  if (Lock != nullptr) Lock->gameObject().SetActive(!owned);
  // The first jet ski is granted in Start, so its buy button stays hidden whatever was set above.
  SetActive(Entry(JetSki_BuyButton, 0), false);
}

void MainMenuController::BuyJetSki(int val) {
  PlayButtonSound();
  // Having exactly the price is enough: 500 coins buy a jet ski that costs 500.
  if (EarnedCoins < val) {
    SetActive(NotEnoughCoins, true);
    SetActive(JetSkiSelectionButtons, false);
    return;
  }
  SavedProgress progress = Progress(*this);
  progress.BuyJetSki(BoatSelected, val);
  // Runs after the purchase is stored, since it reads ownership again to swap the buy button and
  // lock for the go button.
  DisplaySelectedBoat();
  EarnedCoins = progress.EarnedCoins();
  ShowCoins();
}

void MainMenuController::UnlockLevel_OnRewardedVideo() {
  // With every level open there is nothing to unlock, and the saved count must not grow past the
  // list.
  if (static_cast<std::size_t>(LevelsUnlocked) >= allLevels.size()) return;
  SavedProgress progress = Progress(*this);
  progress.Save(ProgressUpdate().OpenNextLevel());
  LevelsUnlocked = progress.LevelsUnlocked();
  CheckLevels();
}

void MainMenuController::ScheduleMenuItemAnimations() {
  for (engine::GameObject* item : MMItems) {
    if (item == nullptr) continue;
    // PlayAnim is the name PlayUIAnim registers for its toggle. Each item waits its own delay, so
    // the items can move one after another.
    if (auto* anim = item->GetComponent<PlayUIAnim>()) anim->Invoke("PlayAnim", anim->delay);
  }
}

// Flips the fade panel rather than setting it, so an extra or missing call leaves later
// transitions inverted.
void MainMenuController::ToggleFade() { engine::TogglePanelOf(FadePanel); }

void MainMenuController::PlayButtonSound() {
  if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
}

void MainMenuController::HideBanner() {
  engine::Log::Error("hide banner");
  AdService ads = Ads(*this);
  ads.BannerHide();
  ads.BannerDestroy();
}

void MainMenuController::ShowCoins() {
  if (earnedCoinsText != nullptr) earnedCoinsText->text = std::to_string(EarnedCoins);
}

void MainMenuController::HideAllBoats() {
  for (std::size_t i = 0; i < allJetSki.size(); ++i) {
    SetActive(allJetSki[i], false);
    // The button list may be shorter than the jet ski list; Entry then gives null and nothing
    // happens.
    SetActive(Entry(JetSki_BuyButton, static_cast<int>(i)), false);
  }
}

}  // namespace game
