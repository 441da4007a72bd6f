#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"

namespace game {

// The race scene's UI: intro, pause, the end-of-race panels and the ways out of a race.
class UIController : public engine::Component {
  ENGINE_COMPONENT(UIController)
 public:
  engine::PanelAnimation* fadePanel = nullptr;
  engine::GameObject* LevelComplete = nullptr;
  engine::GameObject* LevelFailed = nullptr;
  engine::Text* levelFailedText = nullptr;
  engine::GameObject* InGame = nullptr;
  engine::GameObject* PausePanel = nullptr;
  engine::GameObject* BriefPanel = nullptr;
  engine::Text* levelBriefText = nullptr;
  engine::Text* levelRewardText = nullptr;
  engine::Text* timerText = nullptr;
  engine::Text* CheckPoints = nullptr;
  engine::Text* hintText = nullptr;
  engine::Text* stuntCountText = nullptr;
  engine::Image* healthFiller = nullptr;
  engine::GameObject* BF_button = nullptr;
  engine::PanelAnimation* ActionFlash = nullptr;
  std::vector<engine::PanelAnimation*> ActionBars;
  // On the level complete panel; shown by the race controller when the next level is open.
  engine::GameObject* NextLevelButton = nullptr;
  // On the level failed panel: the numbers behind the reason.
  engine::Text* levelFailedDetailText = nullptr;
  // On the cinematic's top bar, as the HUD's pause button is hidden then; gone while paused.
  engine::GameObject* MomentPauseButton = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Start() override;

  void GamePause(bool val);
  void RestartLevel();
  void GoToMM();

  engine::Routine IntroPanel();
  engine::Routine LevelCompletePanel();
  engine::Routine LevelFailedPanel(std::string s);
  engine::Routine RestartFade();
  engine::Routine GoToMMAnim();

  // A restart or the way to the menu has begun; the scene is about to be replaced.
  bool leaving() const { return leaving_; }
  // The player has paused (the last GamePause was a pause, not a resume).
  bool paused() const { return paused_; }
  // The action camera's moment holds the race frozen with the HUD hidden; a resume inside it
  // goes back into the moment, which unfreezes the race when it ends.
  void HoldForMoment(bool hold) { inMoment_ = hold; }
  bool inMoment() const { return inMoment_; }

 private:
  bool BeginLeaving(const char* request);

  void OfferInterstitial();

  bool leaving_ = false;
  bool paused_ = false;
  bool inMoment_ = false;
};

}  // namespace game
