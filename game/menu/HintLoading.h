#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Turns tips on a loading screen every 3 s, from the moment that screen shows; in real time
// while the game stands still, so the tips keep turning during a pause.
class hintLoading : public engine::Component {
  ENGINE_COMPONENT(hintLoading)
 public:
  static constexpr double kSecondsPerTip = 3.0;

  std::vector<std::string> hints;
  engine::GameObject* hint_text = nullptr;
  int hintsIndex = 0;
  bool isLinear = false;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("hints", hints);
    v.Visit("hint_text", hint_text);
    v.Visit("hintsIndex", hintsIndex);
    v.Visit("isLinear", isLinear);
  }
  void OnEnable() override;

 private:
  engine::Routine ShowHints();
  void AdvanceIndex();
  void ShowTip();
};

}  // namespace game
