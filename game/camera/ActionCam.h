#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/FreeLookCameraRig.h"

namespace game {

class GameController;
class UIController;

// A volume on the course that freezes the game for a short cinematic moment when the player's
// jet ski enters it.
class ActionCam : public engine::Component {
  ENGINE_COMPONENT(ActionCam)
 public:
  bool isActive = false;
  engine::FreeLookCameraRig* freeLookCam = nullptr;
  engine::FollowCameraRig* autoCam = nullptr;
  engine::AudioSource* PlayMusic = nullptr;
  engine::AudioSource* ActionFlash = nullptr;
  UIController* uicontroller = nullptr;
  GameController* gm = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(const engine::TriggerReport& report) override;

 private:
  engine::Routine ActivateActionCam();
  void SetVolumeEnabled(bool enabled);
  void ToggleBars();
  void Flash();
};

}  // namespace game
