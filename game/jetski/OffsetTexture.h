#pragma once

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Scrolls the texture of its object's own material with scaled game time.
class OffsetTexture : public engine::Component {
  ENGINE_COMPONENT(OffsetTexture)
 public:
  float offsetX = 0.0F;  // texture widths per second
  float offsetY = 0.0F;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("offsetX", offsetX);
    v.Visit("offsetY", offsetY);
  }
  void Awake() override;
  void Update() override;

 private:
  engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace game
