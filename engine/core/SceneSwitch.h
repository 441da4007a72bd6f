#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lets a control load a scene by build index (at the end of the frame).
class SceneSwitch : public Component {
  ENGINE_COMPONENT(SceneSwitch)
 public:
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Load", this, &SceneSwitch::Load);
  }
  void Load(int buildIndex);
};

}  // namespace engine
