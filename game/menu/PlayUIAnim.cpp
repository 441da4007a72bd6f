/*
 * Both components end in the same toggle on their own object; one waits through a named Invoke,
 * the other through a routine.
 */
#include "game/menu/PlayUIAnim.h"

#include "engine/ui/PanelAnimation.h"

namespace game {

void PlayUIAnim::Start() {
  if (playAutomatically) Invoke("PlayAnim", delay);
}

void PlayUIAnim::PlayAnim() { engine::TogglePanelOf(&gameObject()); }

void PlayUIAnimDelay::Start() { StartRoutine("PlayAnim", PlayAnim()); }

engine::Routine PlayUIAnimDelay::PlayAnim() {
  co_await engine::WaitSeconds(delay);
  engine::TogglePanelOf(&gameObject());
}

}  // namespace game
