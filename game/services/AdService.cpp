#include "game/services/AdService.h"

namespace game {

bool AdService::IsStartedUp() const { return service_.IsStartedUp(); }
void AdService::StartUp() { service_.StartUp(); }
void AdService::BannerShow(BannerPosition position) { service_.BannerShow(position); }
void AdService::BannerHide() { service_.BannerHide(); }
void AdService::BannerDestroy() { service_.BannerDestroy(); }
bool AdService::InterstitialIsReady() const { return service_.InterstitialIsReady(); }
void AdService::InterstitialShow() { service_.InterstitialShow(); }

}  // namespace game
