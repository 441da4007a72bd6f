/*
 * Forwards the game's ad calls to the engine's service, adding the personalisation choice where
 * one is needed. That choice is read from the saved consent on each use and not cached here, so a
 * running service learns of a new answer only through ApplyConsent, called after saving.
 */
#include "game/services/AdService.h"

#include "game/services/ConsentScript.h"

namespace game {

bool AdService::IsStartedUp() const { return service_.IsStartedUp(); }
void AdService::StartUp() { service_.StartUp(Personalisation()); }
void AdService::ApplyConsent() { service_.SetPersonalisation(Personalisation()); }
void AdService::BannerShow(BannerPosition position) { service_.BannerShow(position); }
void AdService::BannerHide() { service_.BannerHide(); }
void AdService::BannerDestroy() { service_.BannerDestroy(); }
bool AdService::InterstitialIsReady() const { return service_.InterstitialIsReady(); }
void AdService::InterstitialShow() { service_.InterstitialShow(); }

engine::AdPersonalisation AdService::Personalisation() const {
  return ConsentScript::getuserconsent(prefs_) ? engine::AdPersonalisation::Personalised
                                               : engine::AdPersonalisation::NonPersonalised;
}

}  // namespace game
