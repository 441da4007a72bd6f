#pragma once

namespace engine {

enum class BannerPosition { Top, Bottom };

// Personalised ads are chosen with data about the player and need the player's consent.
enum class AdPersonalisation { NonPersonalised, Personalised };

// An ad network: a banner and full-screen (interstitial) ads, started once per run. Every call
// returns at once; nothing but the two queries is read back.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool IsStartedUp() const = 0;
  // Starts the service, requesting ads of the given kind; later calls change nothing.
  virtual void StartUp(AdPersonalisation personalisation) = 0;
  // The player answered again: every later request is of this kind.
  virtual void SetPersonalisation(AdPersonalisation personalisation) = 0;
  // Makes a banner when there is none, then shows it at `position`.
  virtual void BannerShow(BannerPosition position) = 0;
  virtual void BannerHide() = 0;
  // Removes the banner; a later BannerShow makes a new one.
  virtual void BannerDestroy() = 0;
  // True when a full-screen ad is loaded and can be shown now.
  virtual bool InterstitialIsReady() const = 0;
  virtual void InterstitialShow() = 0;
};

}  // namespace engine
