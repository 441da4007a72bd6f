#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The menu scene's controller: main menu, level select and garage as three panels with fade
// transitions, the quality setting, the store and privacy links, and the hand-over to the race.
class MainMenuController : public engine::Component {
  ENGINE_COMPONENT(MainMenuController)
 public:
  static constexpr int kJetSkiCount = 3;

  int LevelsUnlocked = 1;
  int EarnedCoins = 0;
  int LevelNo = 1;
  int BoatSelected = 1;
  std::vector<engine::GameObject*> allLevels;
  std::vector<engine::GameObject*> allJetSki;
  engine::GameObject* FadePanel = nullptr;
  engine::GameObject* loading = nullptr;
  engine::Camera* MMCam = nullptr;
  std::vector<engine::GameObject*> MMItems;
  engine::GameObject* MMPanel = nullptr;
  engine::GameObject* LSPanel = nullptr;
  engine::GameObject* BSPanel = nullptr;
  std::vector<engine::GameObject*> JetSki_BuyButton;
  engine::GameObject* GoButton = nullptr;
  engine::GameObject* JetSkiSelectionButtons = nullptr;
  engine::Text* earnedCoinsText = nullptr;
  engine::GameObject* NotEnoughCoins = nullptr;
  engine::Image* Lock = nullptr;
  engine::GameObject* SettingsPanel = nullptr;
  engine::GameObject* levelsHelp = nullptr;  // how to open more levels, while some are shut
  engine::Button* lowQ = nullptr;
  engine::Button* highQ = nullptr;
  int graphicsQuality = 1;
  // Set by the race just before it loads the menu: the boot screen then skips its splash.
  static inline bool isLS = false;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Start() override;

  void PlayButton();
  void BackToMM();
  void BackToLS();
  void GoToBS();
  void StartRace();
  void Settings();
  void LowQ();
  void HighQ();
  void More();
  void Rate();
  void PrivacyPolicy();

  void CheckLevels();
  void LevelSelect(int levelno);
  void NextBoat();
  void PreviousBoat();
  void DisplaySelectedBoat();
  void BuyJetSki(int val);
  void UnlockLevel_OnRewardedVideo();

 private:
  engine::Routine MMToLS();
  engine::Routine LSToMM();
  engine::Routine LSToBS_Transition();
  engine::Routine BSToLS();
  engine::Routine StartRaceTransition();

  void ScheduleMenuItemAnimations();
  void ToggleFade();
  void PlayButtonSound();
  void HideBanner();
  void ShowCoins();
  void SetQuality(int value);
  void HideAllBoats();
  void OpenLink(std::string_view addressName);
  bool showingStoredQuality_ = false;
};

}  // namespace game
