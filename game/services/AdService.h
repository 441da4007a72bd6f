#pragma once

#include "engine/platform/AdService.h"

namespace game {

using BannerPosition = engine::BannerPosition;

// The game's handle on the ad service. Every call returns at once; the game reads nothing back
// but the two queries.
class AdService {
 public:
  explicit AdService(engine::AdService& service) : service_(service) {}

  bool IsStartedUp() const;
  void StartUp();
  void BannerShow(BannerPosition position);
  void BannerHide();
  void BannerDestroy();
  bool InterstitialIsReady() const;
  void InterstitialShow();

 private:
  engine::AdService& service_;
};

}  // namespace game
