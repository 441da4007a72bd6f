/*
 * Declares a trigger box that holds its kind, a taken flag and the manager found at start; the
 * manager clears the flag whenever a stunt starts or completes, and the box sets it.
 */
#pragma once

#include "engine/core/Component.h"

namespace game {

class StuntManager;

// One trigger box of the stunt-zone detector.
class StuntBox : public engine::Component {
  ENGINE_COMPONENT(StuntBox)
 public:
  enum class Type { BackFlip = 0, FrontFlip = 1, General = 2 };

  StuntManager* sm = nullptr;
  Type pointType = Type::General;
  bool isTaken = false;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(const engine::TriggerReport& report) override;
};

}  // namespace game
