#pragma once

#include "engine/core/Component.h"

namespace engine {

class Button;

// Shows a marker (a lock, say) on a button only while the button cannot be pressed.
class InteractableLook : public Component {
  ENGINE_COMPONENT(InteractableLook)
 public:
  GameObject* whileDisabled = nullptr;

  void DescribeFields(FieldVisitor& v) override { v.Visit("whileDisabled", whileDisabled); }
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply(bool interactable);

  Button* button_ = nullptr;
  bool shownInteractable_ = false;
};

}  // namespace engine
