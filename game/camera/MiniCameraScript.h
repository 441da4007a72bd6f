#pragma once

#include "engine/core/Component.h"

namespace game {

class GameController;

// The minimap camera: hovers at its own height above the jet ski and turns with its heading.
class miniCameraScript : public engine::Component {
  ENGINE_COMPONENT(miniCameraScript)
 public:
  engine::Transform* MiniMapTarget = nullptr;
  GameController* gc = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("MiniMapTarget", MiniMapTarget);
    v.Visit("gc", gc);
  }
  void Start() override;
  void LateUpdate() override;
};

// Holds the minimap's render texture and the material the HUD shows it through.
class GUIManager : public engine::Component {
  ENGINE_COMPONENT(GUIManager)
 public:
  std::string MiniMapTexture;
  std::string MiniMapMaterial;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("MiniMapTexture", MiniMapTexture);
    v.Visit("MiniMapMaterial", MiniMapMaterial);
  }
};

}  // namespace game
