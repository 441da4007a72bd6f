#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A line or block of text in its rectangle.
class Text : public Component {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 24.0F;
  Color color{1.0F};
  TextAlignment alignment = TextAlignment::Center;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("text", text);
    v.Visit("fontSize", fontSize);
    v.Visit("color", color);
    v.Visit("alignment", alignment);
  }
};

}  // namespace engine
