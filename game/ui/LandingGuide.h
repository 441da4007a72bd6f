#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class GameController;

// While a jet ski with the flip button is in the air, a small side-view dial shows its pitch as
// seen (a scripted flip included), frame by frame, against the safe landing window: green while
// a landing now would be safe, red when it would be a crash. Hidden on the water and on jet skis
// without the flip button.
class LandingGuide : public engine::Component {
  ENGINE_COMPONENT(LandingGuide)
 public:
  GameController* gc = nullptr;
  engine::GameObject* dial = nullptr;
  engine::Image* pitchBar = nullptr;
  engine::Image* nose = nullptr;  // an arrowhead that rides on the front end of the bar
  engine::Color safeColor{0.25F, 0.95F, 0.35F, 1.0F};
  engine::Color unsafeColor{1.0F, 0.25F, 0.2F, 1.0F};

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("gc", gc);
    v.Visit("dial", dial);
    v.Visit("pitchBar", pitchBar);
    v.Visit("nose", nose);
    v.Visit("safeColor", safeColor);
    v.Visit("unsafeColor", unsafeColor);
  }
  void LateUpdate() override;

  // Nose-down pitch, -180..180: a full flip goes all the way round.
  static float Pitch(const engine::Transform& attitude);
};

}  // namespace game
