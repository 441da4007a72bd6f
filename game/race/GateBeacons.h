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
// as gates are taken and goes out when there is none. Up close a column would read as an
// obstacle in the gate's mouth, so each fades as the player nears its gate.
class GateBeacons : public engine::Component {
  ENGINE_COMPONENT(GateBeacons)
 public:
  GameController* gc = nullptr;
  engine::MeshRenderer* next = nullptr;
  engine::MeshRenderer* after = nullptr;
  float nextAlpha = 0.55F;
  float pulse = 0.25F;  // how far the next beacon's alpha swings either way
  float pulsePerSecond = 1.2F;
  float fadeNear = 12.0F;  // metres from the gate where a beacon is at its faintest
  float fadeFar = 60.0F;   // and from where it is at full strength
  float nearFraction = 0.12F;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  static void Place(engine::MeshRenderer& beacon, const Checkpoint* gate);
  // How much of a beacon's alpha shows with the player this far (on the water) from its gate.
  float Strength(const Checkpoint* gate) const;

  GatesAhead gates_;
  float afterAlpha_ = 0.0F;
};

}  // namespace game
