#pragma once

namespace engine {

enum class BannerPosition { Top, Bottom };

// An ad network: a banner and full-screen (interstitial) ads, started once per run. Every call
// returns at once; nothing but the two queries is read back.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool IsStartedUp() const = 0;
  virtual void StartUp() = 0;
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
