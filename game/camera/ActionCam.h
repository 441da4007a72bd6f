#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/FreeLookCameraRig.h"

namespace game {

class GameController;
class UIController;

// A volume on the course that freezes the game for a short cinematic moment when the player's
// jet ski enters it. The volume stays in the world throughout, so a player who is still inside
// when the moment ends makes no new entry: it fires again only after the player has left and
// come back. No exit report stops the moment midway. A pause inside the moment holds it where it
// is: its real-time steps stand still until the player resumes, and the race stays frozen until
// the moment itself ends.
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
  void Update() override;
  void OnTriggerEnter(const engine::TriggerReport& report) override;

 private:
  // The end of a step of the moment, in real time; pushed back by every paused frame.
  struct StepEnd final : engine::Completion {
    bool IsDone() const override {
      return time->realtimeSinceStartup + engine::Time::kWaitTolerance >= until;
    }
    const engine::Time* time = nullptr;
    double until = 0.0;
  };

  engine::detail::WaitAwaiter Hold(double realSeconds);
  engine::Routine ActivateActionCam();
  void ToggleBars();
  void Flash();

  StepEnd stepEnd_;
};

}  // namespace game
