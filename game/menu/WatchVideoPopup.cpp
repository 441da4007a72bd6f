/*
 * Maps a string choice to showing or hiding the offer; accepting it swaps the offer for a notice
 * that a routine hides after one second of game time.
 */
#include "game/menu/WatchVideoPopup.h"

#include "engine/core/Log.h"
#include "game/menu/SceneLinks.h"

namespace game {
namespace {
constexpr double kNoticeSeconds = 1.0;
}  // namespace

void WatchVideoPopup::WatchVideo(const std::string& choice) {
  if (choice == "showpopup") {
    SetActive(RewardVideoPOpup, true);
  } else if (choice == "hidePopup") {
    SetActive(RewardVideoPOpup, false);
  } else if (choice == "showad") {
    ShowAd();
    SetActive(RewardVideoPOpup, false);
  }
}

// Also registered as an operation of its own, so it hides the offer itself instead of relying on
// WatchVideo.
void WatchVideoPopup::ShowAd() {
  engine::Log::Info("rewardedvideo");
  SetActive(VideoNotAvalible, true);
  SetActive(RewardVideoPOpup, false);
  StartRoutine("Notavail", Notavail());
}

engine::Routine WatchVideoPopup::Notavail() {
  co_await engine::WaitSeconds(kNoticeSeconds);
  SetActive(VideoNotAvalible, false);
}

}  // namespace game
