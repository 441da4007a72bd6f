#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The watch-video pop-up of the level select. No video is ever available: its offer ends with
// a short notice saying so.
class WatchVideoPopup : public engine::Component {
  ENGINE_COMPONENT(WatchVideoPopup)
 public:
  engine::GameObject* RewardVideoPOpup = nullptr;
  engine::GameObject* VideoNotAvalible = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("RewardVideoPOpup", RewardVideoPOpup);
    v.Visit("VideoNotAvalible", VideoNotAvalible);
  }
  void DescribeOperations(engine::OperationTable& ops) override {
    ops.Add("WatchVideo", this, &WatchVideoPopup::WatchVideo);
    ops.Add("ShowAd", this, &WatchVideoPopup::ShowAd);
  }

  // "showpopup", "hidePopup" or "showad"; anything else does nothing.
  void WatchVideo(const std::string& choice);
  void ShowAd();

 private:
  engine::Routine Notavail();
};

}  // namespace game
