#pragma once

#include "engine/core/Component.h"
#include "game/race/GatesAhead.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GameController;

// Tall columns of light that read from afar: a bright, pulsing one on the next gate and a dim
// one on the gate after it, so a player can plan a line through both. Each follows its gate
// as gates are taken and goes out when there is none.
class GateBeacons : public engine::Component {
  ENGINE_COMPONENT(GateBeacons)
 public:
  GameController* gc = nullptr;
  engine::MeshRenderer* next = nullptr;
  engine::MeshRenderer* after = nullptr;
  float nextAlpha = 0.55F;
  float pulse = 0.25F;  // how far the next beacon's alpha swings either way
  float pulsePerSecond = 1.2F;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  static void Place(engine::MeshRenderer& beacon, const Checkpoint* gate);

  GatesAhead gates_;
};

}  // namespace game
