#pragma once

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class BestRun;
class GameController;

// The ghost: a translucent jet ski that rides the level's best run in step with the race clock.
// Its object has no collider, so it meets nothing. It shows from START when a best run exists
// and the "Ghost" setting is on, and stays hidden otherwise.
class GhostRider : public engine::Component {
  ENGINE_COMPONENT(GhostRider)
 public:
  GameController* gc = nullptr;
  BestRun* bestRun = nullptr;
  engine::MeshRenderer* mesh = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Update() override;

  // The race starts: the ghost joins it when it has a run to ride.
  void Appear();

 private:
  void FollowRun();
};

}  // namespace game
