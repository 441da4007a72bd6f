#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the ad service once per run, before anything asks it for a banner.
class removeprefabs : public engine::Component {
  ENGINE_COMPONENT(removeprefabs)
 public:
  void Awake() override;
};

}  // namespace game
