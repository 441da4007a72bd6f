#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's sun and atmosphere: a directional light with ambient, exponential fog and the sky
// gradient from the fog colour at the horizon to skyColor overhead. The first live one is used.
class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  Vec3 direction{-0.45F, -0.7F, 0.35F};  // where the light travels
  Color color{1.0F, 0.96F, 0.88F, 1.0F};
  float intensity = 1.0F;
  Color ambientColor{0.42F, 0.48F, 0.56F, 1.0F};
  Color fogColor{0.72F, 0.83F, 0.92F, 1.0F};
  float fogDensity = 0.0016F;
  Color skyColor{0.22F, 0.47F, 0.82F, 1.0F};

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("direction", direction);
    v.Visit("color", color);
    v.Visit("intensity", intensity);
    v.Visit("ambientColor", ambientColor);
    v.Visit("fogColor", fogColor);
    v.Visit("fogDensity", fogDensity);
    v.Visit("skyColor", skyColor);
  }
};

}  // namespace engine
