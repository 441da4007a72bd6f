#pragma once

#include "engine/core/Component.h"

namespace engine {

// Shows its object's children only while the player is using a touch screen, so on-screen pads
// stay out of the way of keyboard and gamepad players and appear at the first touch.
class TouchOnly : public Component {
  ENGINE_COMPONENT(TouchOnly)
 public:
  void Update() override;
};

}  // namespace engine
