#pragma once

#include "engine/platform/LocalAdService.h"

namespace game {

using BannerPosition = engine::BannerPosition;

// The game's handle on the ad service. Every call returns at once; the game reads nothing back
// but the two queries.
class AdService {
 public:
  explicit AdService(engine::LocalAdService& service) : service_(service) {}

  bool IsStartedUp() const;
  void StartUp();
  void BannerShow(BannerPosition position);
  void BannerHide();
  void BannerDestroy();
  bool InterstitialIsReady() const;
  void InterstitialShow();

 private:
  engine::LocalAdService& service_;
};

}  // namespace game
