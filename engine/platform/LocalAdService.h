#pragma once

#include "engine/platform/AdService.h"

namespace engine {

// Local stand-in for an ad network: tracks what a banner and interstitial ads would be doing and
// logs it, and shows nothing. Calls before StartUp are ignored, as a real network would.
// It records and logs which kind of ads it would request.
class LocalAdService final : public AdService {
 public:
  bool IsStartedUp() const override { return startedUp_; }
  void StartUp(AdPersonalisation personalisation) override;
  void SetPersonalisation(AdPersonalisation personalisation) override;
  void BannerShow(BannerPosition position) override;
  void BannerHide() override;
  void BannerDestroy() override;
  bool InterstitialIsReady() const override { return startedUp_ && interstitialFill_; }
  // Shows one when ready; the next one is loaded at once, so it is ready again afterwards.
  void InterstitialShow() override;

  // State for tests and scenario checks.
  bool BannerExists() const { return bannerExists_; }
  bool BannerVisible() const { return bannerVisible_; }
  BannerPosition BannerPlace() const { return bannerPosition_; }
  int BannersCreated() const { return bannersCreated_; }
  int InterstitialsShown() const { return interstitialsShown_; }
  // The kind of ads it would request now.
  AdPersonalisation Personalisation() const { return personalisation_; }
  // Simulates the network having (or not having) an interstitial to give; true by default.
  void SetInterstitialReady(bool ready) { interstitialFill_ = ready; }

 private:
  bool startedUp_ = false;
  AdPersonalisation personalisation_ = AdPersonalisation::NonPersonalised;
  bool bannerExists_ = false;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  int bannersCreated_ = 0;
  bool interstitialFill_ = true;
  int interstitialsShown_ = 0;
};

}  // namespace engine
