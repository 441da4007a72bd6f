#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// The settings switch for the ghost of the best run: flips the stored "Ghost" choice and keeps
// its label saying which way it stands.
class GhostSwitch : public engine::Component {
  ENGINE_COMPONENT(GhostSwitch)
 public:
  engine::Text* label = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Start() override { ShowChoice(); }

  void Toggle();

 private:
  void ShowChoice();
};

}  // namespace game
