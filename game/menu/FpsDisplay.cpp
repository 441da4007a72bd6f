/*
 * Counts frames in LateUpdate until at least 0.2 s of game time has passed, then stores the
 * average as text that OnGUI draws until the next window closes. While game time stands still, the
 * last value stays.
 */
#include "game/menu/FpsDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace game {

void FpsDisplay::LateUpdate() {
  const auto now = static_cast<float>(time().time);
  dt = now - startTime;
  ++flameCnt;
  if (dt >= interval) {
    // The fraction is dropped: 13 frames in 0.21 s show as 61.
    fps = static_cast<int>(static_cast<float>(flameCnt) / dt);
    flameCnt = 0;
    startTime = now;
    label_ = "FPS:" + std::to_string(fps);
  }
}

void FpsDisplay::OnGUI(engine::Overlay& overlay) {
  if (!shown) return;
  const int width = engine().platform().ScreenWidth();
  const int height = engine().platform().ScreenHeight();
  // A tenth of the height in whole pixels: 576 gives a strip of 57 starting at 519.
  const int h = height / 10;
  overlay.Label(0.0F, static_cast<float>(height - h), static_cast<float>(width),
                static_cast<float>(h), label_);
}

void FpsDisplay::ToggleShown() {
  shown = !shown;
  ShowSwitch();
}

void FpsDisplay::ShowSwitch() {
  if (switchLabel != nullptr) switchLabel->text = shown ? "FPS COUNTER: ON" : "FPS COUNTER: OFF";
}

}  // namespace game
