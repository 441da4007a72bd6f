#pragma once

#include "engine/platform/AdService.h"

namespace engine {
class PreferenceStore;
}

namespace game {

using BannerPosition = engine::BannerPosition;

// The game's handle on the ad service. Every call returns at once; the game reads nothing back
// but the two queries. The service requests personalised ads only with the player's consent.
class AdService {
 public:
  AdService(engine::AdService& service, engine::PreferenceStore& prefs)
      : service_(service), prefs_(prefs) {}

  bool IsStartedUp() const;
  // Starts the service with the stored consent.
  void StartUp();
  // Hands a new answer of the consent question to a running service.
  void ApplyConsent();
  void BannerShow(BannerPosition position);
  void BannerHide();
  void BannerDestroy();
  bool InterstitialIsReady() const;
  void InterstitialShow();

 private:
  engine::AdPersonalisation Personalisation() const;

  engine::AdService& service_;
  engine::PreferenceStore& prefs_;
};

}  // namespace game
