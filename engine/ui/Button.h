#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// A pressable control; a press runs its on-click action list.
class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  ActionList onClick;
  // Held down by a pointer right now (drawn pressed).
  bool pressed = false;

  ~Button() override;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("interactable", interactable);
    v.Visit("onClick", onClick);
  }
  void DescribeOperations(OperationTable& ops) override { ops.Add("Click", this, &Button::Click); }

  // Ignored while it cannot take a press.
  void Click();
  // Interactable, active, and not inside a panel that has started to close: a panel on its
  // way out must not run its controls a second time.
  bool acceptsPress() const;

  // The one button that keyboard and gamepad presses go to (drawn with a frame), or nullptr.
  static Button* Focused() { return focused_; }
  static void SetFocused(Button* button) { focused_ = button; }

 private:
  static inline Button* focused_ = nullptr;
};

}  // namespace engine
