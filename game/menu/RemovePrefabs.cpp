/*
 * Asks whether the ad service is running first, so a repeated Awake starts nothing twice.
 */
#include "game/menu/RemovePrefabs.h"

#include "game/services/Services.h"

namespace game {

void removeprefabs::Awake() {
  AdService ads = Ads(*this);
  if (!ads.IsStartedUp()) ads.StartUp();
}

}  // namespace game
