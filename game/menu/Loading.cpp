/*
 * Awake applies the display settings, then either opens the menu at once or starts a timed splash,
 * depending on the static flag MainMenuController::isLS. That flag is read here before the menu's
 * own Start clears it.
 */
#include "game/menu/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/PlayUIAnim.h"
#include "game/menu/SceneLinks.h"

namespace game {
namespace {
constexpr double kSplashSeconds = 5.0;
constexpr double kFadeSeconds = 1.0;
}  // namespace

void loading::Awake() {
  // The splash waits in game time, so a time scale left at 0 would hold it forever.
  engine().SetTimeScale(1.0);
  // A desktop build keeps the window the player chose; the platform decides.
  engine().platform().SetResolution(kWidth, kHeight, true);
  engine().platform().SetTargetFrameRate(kFrameRate);
  if (MainMenuController::isLS) {
    DirectLS();
  } else {
    StartRoutine("st", st());
  }
  PlayFade();
}

void loading::DirectLS() {
  PlayFade();
  SetActive(disclaimer, false);
  // Hides just the picture, leaving this object active, unlike the end of the splash.
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
  if (!gameObject().children().empty()) gameObject().children().front()->SetActive(false);
  SetActive(Mainmenu, true);
}

engine::Routine loading::st() {
  co_await engine::WaitSeconds(kSplashSeconds);
  PlayFade();
  co_await engine::WaitSeconds(kFadeSeconds);
  if (Mainmenu != nullptr) {
    // The panel is switched on before its parent, so the menu appears with it already open.
    if (auto* menu = Mainmenu->GetComponent<MainMenuController>()) SetActive(menu->MMPanel, true);
  }
  SetActive(Mainmenu, true);
  // Comes last because this object runs the routine; the menu must be showing before it goes.
  gameObject().SetActive(false);
}

void loading::PlayFade() {
  if (fadePanel == nullptr) return;
  if (auto* anim = fadePanel->GetComponent<PlayUIAnim>()) anim->PlayAnim();
}

}  // namespace game
