#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class GameController;

// The stunt-zone detector's marker: a stunt starts when it enters a start box and completes
// once it has passed through all four boxes.
class StuntManager : public engine::Component {
  ENGINE_COMPONENT(StuntManager)
 public:
  std::vector<engine::GameObject*> allPoints;
  std::vector<engine::GameObject*> BF;
  std::vector<engine::GameObject*> FF;
  bool isBF = false;
  bool isFF = false;
  bool isStarted = false;
  GameController* gc = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;

  void InitializeBackFlip();
  void InitializeFrontFlip();
  void StuntBoxTaken(engine::GameObject* go);
  void StuntComplete();

 private:
  void Initialize(std::vector<engine::GameObject*>& pending, const int (&order)[4]);
  void ClearTakenFlags();
};

}  // namespace game
