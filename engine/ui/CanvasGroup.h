#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades a UI element with everything under it: the draw list multiplies the colours of the
// subtree by alpha. Presses still land on it; only the look changes.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0F;

  void DescribeFields(FieldVisitor& v) override { v.Visit("alpha", alpha); }
};

}  // namespace engine
