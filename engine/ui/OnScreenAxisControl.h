#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A touch pad that drives a virtual axis while a pointer holds it: throttle, brake, left and
// right steering. Releasing it hands the axis back to the keyboard and gamepad (their engine
// axis value, 0 when nothing is held) or to another pad still held on the same axis. The UI
// event system presses and releases it.
class OnScreenAxisControl : public Component {
  ENGINE_COMPONENT(OnScreenAxisControl)
 public:
  std::string axis = "Vertical";
  float value = 1.0F;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("axis", axis);
    v.Visit("value", value);
  }

  void OnDisable() override;

  void Press();
  void Release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace engine
