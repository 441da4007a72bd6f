#pragma once

#include "engine/core/Component.h"

namespace game {

// The menu scene's controller. Its flag isLS survives scene loads: the race sets it before it
// returns to the menu, so the boot screen skips its splash.
class MainMenuController : public engine::Component {
  ENGINE_COMPONENT(MainMenuController)
 public:
  static inline bool isLS = false;
};

}  // namespace game
