/*
 * Plays a short camera scene when the player's mesh enters a trigger: the game freezes, the
 * free-look camera replaces the automatic one, and a coroutine steps through bars, music and
 * flashes. With game time stopped, the steps are timed in real seconds through the shared
 * stepEnd_, which Hold sets and Update pushes back during a pause.
 */
#include "game/camera/ActionCam.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Reports.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/ui/UIController.h"

namespace game {

void ActionCam::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("isActive", isActive);
  v.Visit("freeLookCam", freeLookCam, engine::Required);
  v.Visit("autoCam", autoCam, engine::Required);
  v.Visit("PlayMusic", PlayMusic, engine::Required);
  v.Visit("ActionFlash", ActionFlash, engine::Required);
  v.Visit("uicontroller", uicontroller, engine::Required);
  v.Visit("gm", gm, engine::Required);
}

void ActionCam::Update() {
  // A pause must not use up the current step: one due to end at 12 s ends at 15 s after a 3 s
  // pause.
  if (isActive && uicontroller->paused()) stepEnd_.until += time().unscaledDeltaTime;
}

engine::detail::WaitAwaiter ActionCam::Hold(double realSeconds) {
  stepEnd_.time = &time();
  stepEnd_.until = time().realtimeSinceStartup + realSeconds;
  return engine::WaitFor(stepEnd_);
}

void ActionCam::OnTriggerEnter(const engine::TriggerReport& report) {
  // isActive stays true until the routine's last line, so entering again during the scene starts
  // no second routine over the same stepEnd_.
  if (isActive || !report.otherObject->CompareTag("PlayerMesh")) return;
  uicontroller->HoldForMoment(true);
  StartRoutine("ActivateActionCam", ActivateActionCam());
  engine().SetTimeScale(0.0);
  isActive = true;
}

void ActionCam::ToggleBars() {
  uicontroller->ActionBars[0]->Toggle();
  uicontroller->ActionBars[1]->Toggle();
}

void ActionCam::Flash() {
  uicontroller->ActionFlash->Toggle();
  ActionFlash->Play();
}

engine::Routine ActionCam::ActivateActionCam() {
  autoCam->SetEnabled(false);
  freeLookCam->SetEnabled(true);
  // Aims the rig at its target straight away; without a target it keeps its present rotation.
  if (freeLookCam->target != nullptr) {
    engine::Transform& rig = freeLookCam->transform();
    rig.SetRotation(engine::LookRotation(freeLookCam->target->position() - rig.position()));
  }
  uicontroller->InGame->SetActive(false);
  engine::AudioSource* engineSound = gm->CurrentJetSki()->engineSound;
  engineSound->SetEnabled(false);
  ToggleBars();
  PlayMusic->Play();
  co_await Hold(1.0);
  Flash();
  co_await Hold(1.0);
  Flash();
  co_await Hold(1.0);
  Flash();
  co_await Hold(2.0);
  // Five seconds in, unless paused, control returns to the game; the engine sound and isActive
  // wait one more second while the bars and music finish.
  freeLookCam->SetEnabled(false);
  autoCam->SetEnabled(true);
  uicontroller->HoldForMoment(false);
  uicontroller->InGame->SetActive(true);
  engine().SetTimeScale(1.0);
  ToggleBars();
  co_await Hold(1.0);
  engineSound->SetEnabled(true);
  PlayMusic->Stop();
  isActive = false;
}

}  // namespace game
