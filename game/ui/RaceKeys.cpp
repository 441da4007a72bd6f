#include "game/ui/RaceKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PanelAnimation.h"
#include "game/race/GameController.h"
#include "game/ui/UIController.h"

namespace game {

void RaceKeys::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("uic", uic, engine::Required);
  v.Visit("gc", gc, engine::Required);
  v.Visit("panelFocus", panelFocus);
  v.Visit("recommendedPanel", recommendedPanel);
}

// A null panel, one under a hidden parent and one without a PanelAnimation all count as closed.
bool RaceKeys::IsOpen(engine::GameObject* panel) {
  if (panel == nullptr || !panel->activeInHierarchy()) return false;
  const auto* animation = panel->GetComponent<engine::PanelAnimation>();
  return animation != nullptr && animation->isOpen();
}

void RaceKeys::Press(engine::GameObject* buttonObject) {
  if (buttonObject == nullptr) return;
  if (auto* button = buttonObject->GetComponent<engine::Button>()) button->Click();
}

bool RaceKeys::paused() const { return IsOpen(uic->PausePanel); }
bool RaceKeys::ended() const { return gc->isCompleted() || gc->isFailed(); }
bool RaceKeys::panelOpen() const {
  return paused() || IsOpen(uic->LevelComplete) || IsOpen(uic->LevelFailed) ||
         IsOpen(recommendedPanel);
}

void RaceKeys::Update() {
  const engine::Input& input = engine().input();
  // The action camera's moment hides the HUD but is still the race: it can be paused. The brief
  // is not: nothing runs yet, and a pause panel would only stack over it.
  const bool racing = !ended() && !paused() && !IsOpen(uic->BriefPanel) &&
                      (uic->InGame->activeInHierarchy() || uic->inMoment());
  const bool focusOnPanel = panelFocus != nullptr && panelOpen();
  if (panelFocus != nullptr && panelFocus->enabled() != focusOnPanel) {
    panelFocus->SetEnabled(focusOnPanel);
  }
  if (input.WasPressed(engine::Key::Escape)) {
    if (paused()) {
      uic->GamePause(false);
    } else if (racing) {
      uic->GamePause(true);
    }
  } else if (input.focusLost() && racing) {
    uic->GamePause(true);
  }
  if (input.WasPressed(engine::Key::Return)) {
    if (IsOpen(uic->BriefPanel) && !focusOnPanel) {
      Press(uic->BriefPanel->FindChild("StartButton"));
    } else if (!focusOnPanel && (IsOpen(uic->LevelComplete) || IsOpen(uic->LevelFailed))) {
      // A win goes on to the next level when it is open; anything else races again.
      if (IsOpen(uic->LevelComplete) && uic->NextLevelButton != nullptr &&
          uic->NextLevelButton->activeSelf()) {
        gc->NextLevel();
      } else {
        uic->RestartLevel();
      }
    }
  }
  if (input.WasPressed(engine::Key::Space) && racing) Press(uic->BF_button);
}

}  // namespace game
