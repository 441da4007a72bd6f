#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// Chases its target from behind and above while enabled; switched off or without a target it
// leaves the view where it is. A new target is picked up at once, without a sweep across the
// scene from wherever the rig was.
class FollowCameraRig : public Component {
  ENGINE_COMPONENT(FollowCameraRig)
 public:
  Transform* target = nullptr;
  float distance = 9.0F;
  float height = 3.5F;
  float lookAhead = 4.0F;
  float smoothing = 4.0F;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("target", target);
    v.Visit("distance", distance);
    v.Visit("height", height);
    v.Visit("lookAhead", lookAhead);
    v.Visit("smoothing", smoothing);
  }

  void SetTarget(Transform* newTarget) { target = newTarget; }
  void LateUpdate() override;

 private:
  const Transform* placedFor_ = nullptr;
};

}  // namespace engine
