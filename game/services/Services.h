#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/state/SavedProgress.h"

namespace game {

// The game's handles on the engine's services, as seen from one of its components.
inline SavedProgress Progress(const engine::Component& component) {
  return SavedProgress(component.engine().prefs());
}
inline AdService Ads(const engine::Component& component) {
  return AdService(component.engine().ads(), component.engine().prefs());
}
inline AnalyticsService Analytics(const engine::Component& component) {
  return AnalyticsService(component.engine().analytics());
}

}  // namespace game
