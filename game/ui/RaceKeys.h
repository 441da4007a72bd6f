#pragma once

#include "engine/core/Component.h"

namespace engine {
class FocusNavigator;
}

namespace game {

class GameController;
class UIController;

// Keyboard and gamepad shortcuts of the race screen, and the pause when the window loses the
// player's attention: Escape pauses and resumes (not over the brief, before the start), Return
// starts from the brief, goes on to the next level from the level complete panel when it is
// open and restarts from the end panels otherwise, Space presses the flip button. With a focus
// navigator, the pause and end panels and the recommendation are walked with the arrow keys while
// they are open, and Return presses the control in focus.
class RaceKeys : public engine::Component {
  ENGINE_COMPONENT(RaceKeys)
 public:
  UIController* uic = nullptr;
  GameController* gc = nullptr;
  // Enabled only while the pause or an end panel is open: in the race the arrows steer.
  engine::FocusNavigator* panelFocus = nullptr;
  // Opens over the brief: while it shows, Return closes it rather than starting the race under it.
  engine::GameObject* recommendedPanel = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  bool paused() const;
  bool ended() const;
  bool panelOpen() const;
  static bool IsOpen(engine::GameObject* panel);
  static void Press(engine::GameObject* buttonObject);
};

}  // namespace game
