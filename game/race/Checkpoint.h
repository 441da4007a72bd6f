#pragma once

#include "engine/core/Component.h"

namespace game {

class LevelManager;

// One trigger volume of a level's checkpoint chain; leads AI jet skis on and counts the
// player's pass.
class Checkpoint : public engine::Component {
  ENGINE_COMPONENT(Checkpoint)
 public:
  engine::GameObject* NextCheckPoint = nullptr;
  LevelManager* lm = nullptr;
  bool isTaken = false;
  engine::ActionList OnCheckpointTaken;
  engine::Prefab checkPointTube;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(const engine::TriggerReport& report) override;

 private:
  void HideMarker();

  engine::Transform* go = nullptr;
};

}  // namespace game
