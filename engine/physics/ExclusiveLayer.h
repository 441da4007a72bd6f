#pragma once

#include "engine/core/Component.h"

namespace engine {

// Scene setting: colliders on `layer` meet only colliders on `partner` (a marker that should
// pass through everything but its own detector boxes).
class ExclusiveLayer : public Component {
  ENGINE_COMPONENT(ExclusiveLayer)
 public:
  int layer = 0;
  int partner = 0;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("layer", layer);
    v.Visit("partner", partner);
  }
  void Awake() override;
};

}  // namespace engine
