/*
 * Drives the race scene's panels, time scale, ads and scene changes, with the delayed steps
 * written as routines. Pausing and the camera's moment both decide whether the HUD shows and
 * whether time runs, so GamePause weighs the two together. Both ways out of the race pass through
 * BeginLeaving, which lets only the first request start a fade and a scene load.
 */
#include "game/ui/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/PanelAnimation.h"
#include "game/menu/MainMenuController.h"
#include "game/services/Services.h"

namespace game {
namespace {
constexpr int kMenuScene = 0;
constexpr int kRaceScene = 1;
}  // namespace

void UIController::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("fadePanel", fadePanel, engine::Required);
  v.Visit("LevelComplete", LevelComplete, engine::Required);
  v.Visit("LevelFailed", LevelFailed, engine::Required);
  v.Visit("levelFailedText", levelFailedText, engine::Required);
  v.Visit("InGame", InGame, engine::Required);
  v.Visit("PausePanel", PausePanel, engine::Required);
  v.Visit("BriefPanel", BriefPanel, engine::Required);
  v.Visit("levelBriefText", levelBriefText, engine::Required);
  v.Visit("levelRewardText", levelRewardText, engine::Required);
  v.Visit("timerText", timerText, engine::Required);
  v.Visit("CheckPoints", CheckPoints, engine::Required);
  v.Visit("hintText", hintText, engine::Required);
  v.Visit("stuntCountText", stuntCountText, engine::Required);
  v.Visit("healthFiller", healthFiller, engine::Required);
  v.Visit("BF_button", BF_button, engine::Required);
  v.Visit("ActionFlash", ActionFlash, engine::Required);
  v.Visit("ActionBars", ActionBars, engine::RequiredAtLeast(2));
  v.Visit("NextLevelButton", NextLevelButton);
  v.Visit("levelFailedDetailText", levelFailedDetailText);
  v.Visit("MomentPauseButton", MomentPauseButton);
}

void UIController::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("GamePause", this, &UIController::GamePause);
  ops.Add("RestartLevel", this, &UIController::RestartLevel);
  ops.Add("GoToMM", this, &UIController::GoToMM);
}

void UIController::Start() {
  StartRoutine("IntroPanel", IntroPanel());
  Ads(*this).BannerShow(BannerPosition::Bottom);
  engine::Log::Info(" banner");
}

// The fade panel is toggled after 0.5 seconds and the brief 1 second later, so the brief starts to
// move about 1.5 seconds into the scene.
engine::Routine UIController::IntroPanel() {
  co_await engine::WaitSeconds(0.5);
  fadePanel->Toggle();
  co_await engine::WaitSeconds(1.0);
  engine::TogglePanelOf(BriefPanel);
}

void UIController::GamePause(bool val) {
  paused_ = val;
  // Resuming inside a moment leaves the HUD hidden, as the moment still owns the screen.
  InGame->SetActive(!val && !inMoment_);
  if (MomentPauseButton != nullptr) MomentPauseButton->SetActive(!val);
  // This is a toggle, not a set, so callers must alternate pause and resume: a repeated value
  // would flip the panel the wrong way. RaceKeys checks the panel's state before it calls.
  engine::TogglePanelOf(PausePanel);
  if (val) {
    engine().SetTimeScale(0.0);
    OfferInterstitial();
  } else {
    engine().SetTimeScale(inMoment_ ? 0.0 : 1.0);
    engine::Log::Info("  banner");
    Ads(*this).BannerShow(BannerPosition::Bottom);
  }
}

void UIController::OfferInterstitial() {
  engine::Log::Info("show inte banner");
  AdService ads = Ads(*this);
  if (ads.InterstitialIsReady()) ads.InterstitialShow();
  // The banner goes whether or not an interstitial was ready; a resume shows it again.
  ads.BannerHide();
}

engine::Routine UIController::LevelCompletePanel() {
  InGame->SetActive(false);
  co_await engine::WaitSeconds(2.0);
  engine::TogglePanelOf(LevelComplete);
  co_await engine::WaitSeconds(1.0);
  OfferInterstitial();
}

// The text is taken by value, so the coroutine holds its own copy however long it waits.
engine::Routine UIController::LevelFailedPanel(std::string s) {
  InGame->SetActive(false);
  levelFailedText->text = s;
  co_await engine::WaitSeconds(2.0);
  engine::TogglePanelOf(LevelFailed);
  co_await engine::WaitSeconds(1.0);
  OfferInterstitial();
}

bool UIController::BeginLeaving(const char* request) {
  // A second tap would toggle the fade back open while the load still comes.
  if (leaving_) {
    engine::Log::Info(std::string(request) + " ignored: the race is already being left");
    return false;
  }
  // Nothing here clears the flag, so a new race needs a new controller.
  leaving_ = true;
  return true;
}

void UIController::RestartLevel() {
  if (!BeginLeaving("RestartLevel")) return;
  StartRoutine("RestartFade", RestartFade());
  engine::Log::Info("hide banner");
  Ads(*this).BannerHide();
}

void UIController::GoToMM() {
  if (!BeginLeaving("GoToMM")) return;
  // A static flag does not go away with this scene, so it is set before the menu is loaded.
  MainMenuController::isLS = true;
  StartRoutine("GoToMMAnim", GoToMMAnim());
  Ads(*this).BannerHide();
}

engine::Routine UIController::RestartFade() {
  fadePanel->Toggle();
  // Counted in real time because the race can be left while paused, with the time scale at 0.
  co_await engine::WaitRealSeconds(1.0);
  engine().LoadScene(kRaceScene);
}

engine::Routine UIController::GoToMMAnim() {
  fadePanel->Toggle();
  co_await engine::WaitRealSeconds(2.0);
  engine().LoadScene(kMenuScene);
}

}  // namespace game
