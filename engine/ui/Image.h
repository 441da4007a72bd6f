#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D;

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A sprite (or a plain rectangle) tinted by a colour; fill amount crops it for bars. A rotation
// (degrees, counter-clockwise about the centre) turns a square-cornered, unfilled image only.
class Image : public Component {
  ENGINE_COMPONENT(Image)
 public:
  std::string sprite;
  Color color{1.0F};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0F;
  float cornerRadius = 0.0F;
  float rotation = 0.0F;
  // A texture made at run time (a downloaded icon); drawn in place of the named sprite when set.
  std::shared_ptr<const Texture2D> texture;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("sprite", sprite);
    v.Visit("color", color);
    v.Visit("fillMethod", fillMethod);
    v.Visit("fillAmount", fillAmount);
    v.Visit("cornerRadius", cornerRadius);
    v.Visit("rotation", rotation);
  }
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
};

}  // namespace engine
