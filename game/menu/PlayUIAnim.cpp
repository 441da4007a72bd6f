#include "game/menu/PlayUIAnim.h"

#include "game/menu/SceneLinks.h"

namespace game {

void PlayUIAnim::Start() {
  if (playAutomatically) Invoke("PlayAnim", delay);
}

void PlayUIAnim::PlayAnim() { TogglePanelOf(&gameObject()); }

void PlayUIAnimDelay::Start() { StartRoutine("PlayAnim", PlayAnim()); }

engine::Routine PlayUIAnimDelay::PlayAnim() {
  co_await engine::WaitSeconds(delay);
  TogglePanelOf(&gameObject());
}

}  // namespace game
