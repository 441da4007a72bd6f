#pragma once

#include "engine/core/Component.h"

namespace engine {

// The open/close tween of a panel: an eased scale and fade in real time, so it also plays while
// the game is paused. A toggle first activates the object, then closes an open panel or opens a
// closed one; a closed panel deactivates its object when the tween ends. A flash panel opens on
// every toggle and closes by itself once fully open, so any number of toggles leaves it closed.
// A panel switched off from above on its way out ends closed: it does not come back half
// closed with its parent, only to vanish a moment later.
class PanelAnimation : public Component {
  ENGINE_COMPONENT(PanelAnimation)
 public:
  bool startOpen = false;
  float duration = 0.3F;
  bool scaleIn = true;  // false: fade only (full-screen fades)
  bool flash = false;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("startOpen", startOpen);
    v.Visit("duration", duration);
    v.Visit("scaleIn", scaleIn);
    v.Visit("flash", flash);
  }
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Toggle", this, &PanelAnimation::Toggle);
  }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void Toggle();
  bool isOpen() const { return open_; }
  // On its way out: toggled closed and not yet gone.
  bool isClosing() const { return !open_ && progress_ > 0.0F; }
  // 0 closed .. 1 open, eased; drawing scales and fades the panel by it.
  float visibility() const;
  bool animating() const { return progress_ != (open_ ? 1.0F : 0.0F); }

 private:
  void Initialise();

  bool initialised_ = false;
  bool open_ = false;
  float progress_ = 0.0F;
};

// Toggles the panel animation on the object; an empty scene link or an object without one is
// left alone.
void TogglePanelOf(GameObject* object);

}  // namespace engine
