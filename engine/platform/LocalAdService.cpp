/*
 * Models an ad network as a few flags and counters, logging each change. StartUp opens the gate
 * that BannerShow and InterstitialShow check. The banner moves between absent, hidden and visible,
 * and it is visible only while it exists.
 */
#include "engine/platform/LocalAdService.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

const char* ToText(BannerPosition position) {
  return position == BannerPosition::Top ? "top" : "bottom";
}

const char* ToText(AdPersonalisation personalisation) {
  return personalisation == AdPersonalisation::Personalised ? "personalised" : "non-personalised";
}

bool RequireStarted(bool startedUp, const char* operation) {
  if (!startedUp) Log::Warning(std::string("Ads: ") + operation + " before StartUp; ignored");
  return startedUp;
}

}  // namespace

void LocalAdService::StartUp(AdPersonalisation personalisation) {
  if (startedUp_) return;
  startedUp_ = true;
  // Replaces a choice made through SetPersonalisation before the start.
  personalisation_ = personalisation;
  Log::Info(std::string("Ads: started up, requesting ") + ToText(personalisation) + " ads");
}

void LocalAdService::SetPersonalisation(AdPersonalisation personalisation) {
  if (personalisation == personalisation_) return;
  personalisation_ = personalisation;
  Log::Info(std::string("Ads: requesting ") + ToText(personalisation) + " ads from now on");
}

void LocalAdService::BannerShow(BannerPosition position) {
  if (!RequireStarted(startedUp_, "BannerShow")) return;
  // Show, hide, show counts one banner; show, destroy, show counts two.
  if (!bannerExists_) {
    bannerExists_ = true;
    ++bannersCreated_;
  }
  bannerVisible_ = true;
  bannerPosition_ = position;
  Log::Info(std::string("Ads: banner shown at the ") + ToText(position));
}

void LocalAdService::BannerHide() {
  // Needs no start check, since a banner exists only after BannerShow has passed that check.
  if (!bannerExists_) return;
  bannerVisible_ = false;
  Log::Info("Ads: banner hidden");
}

void LocalAdService::BannerDestroy() {
  if (!bannerExists_) return;
  bannerExists_ = false;
  bannerVisible_ = false;
  Log::Info("Ads: banner destroyed");
}

void LocalAdService::InterstitialShow() {
  if (!RequireStarted(startedUp_, "InterstitialShow")) return;
  // Showing an ad does not clear this flag; only SetInterstitialReady changes it.
  if (!interstitialFill_) {
    Log::Info("Ads: no interstitial ready; nothing shown");
    return;
  }
  ++interstitialsShown_;
  Log::Info("Ads: interstitial shown");
}

}  // namespace engine
