#include "game/ui/LandingGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"

namespace game {

using engine::Vec3;

// The nose's elevation, which a roll leaves alone; past the vertical the top faces down and the
// pitch carries on beyond 90.
float LandingGuide::Pitch(const engine::Transform& attitude) {
  const float nose = glm::degrees(std::asin(std::clamp(-attitude.forward().y, -1.0F, 1.0F)));
  if (attitude.up().y >= 0.0F) return nose;
  return nose >= 0.0F ? 180.0F - nose : -180.0F - nose;
}

void LandingGuide::LateUpdate() {
  const JetSkiController* jetSki = gc->CurrentJetSki();
  // On a ramp the hull is off the water too, but the ramp holds its attitude: nothing to guide.
  const bool show = jetSki != nullptr && jetSki->hasStuntFeature && jetSki->inAir &&
                    !jetSki->isRamp && jetSki->enabled() && jetSki->_cacheTransform != nullptr;
  dial->SetActive(show);
  if (!show) return;
  const engine::Transform& body = *jetSki->_cacheTransform;
  // The same tilt the landing is judged by, roll included.
  const float tilt = engine::AngleBetween(body.up(), Vec3(0.0F, 1.0F, 0.0F));
  const engine::Color color = tilt <= JetSkiController::kCrashTilt ? safeColor : unsafeColor;
  // The pitch the player sees: a scripted flip turns the model and leaves the body be.
  const engine::Transform& seen =
      jetSki->MeshBody != nullptr ? jetSki->MeshBody->transform() : body;
  // Seen from the right, nose to the right: nose down turns the bar clockwise.
  const float turn = -Pitch(seen);
  pitchBar->color = color;
  pitchBar->rotation = turn;
  nose->color = color;
  nose->rotation = turn;
  const float reach =
      pitchBar->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x * 0.5F;
  const float a = glm::radians(turn);
  nose->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition =
      engine::Vec2(std::cos(a), std::sin(a)) * reach;
}

}  // namespace game
