#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/FreeLookCameraRig.h"

namespace game {

class GameController;
class UIController;

// A volume on the course that freezes the game for a short cinematic moment when the player's
// jet ski enters it. The volume stays in the world throughout, so a player who is still inside
// when the moment ends makes no new entry: it fires again only after the player has left and
// come back. No exit report stops the moment midway.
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
  void ToggleBars();
  void Flash();
};

}  // namespace game
