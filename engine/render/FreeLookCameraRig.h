#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// A cinematic camera that slowly circles its target at its current distance and height,
// looking at it. It runs on real time so it keeps moving while the game is frozen. Its camera
// shows only while the rig is enabled (see Camera.h).
class FreeLookCameraRig : public Component {
  ENGINE_COMPONENT(FreeLookCameraRig)
 public:
  Transform* target = nullptr;
  float orbitSpeed = 12.0F;  // degrees per second about the world up axis

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("target", target);
    v.Visit("orbitSpeed", orbitSpeed);
  }

  void LateUpdate() override;
};

}  // namespace engine
