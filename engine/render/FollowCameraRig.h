#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// Chases its target from behind and above while enabled; switched off or without a target it
// leaves the view where it is. A new target is picked up at once, without a sweep across the
// scene from wherever the rig was.
//
// The rig trails the target's heading by at most maxLag degrees, so even in a tight turn the view
// stays ahead of the target instead of showing it side-on. Distance and height ease, which gives
// the view its sense of speed. Static solids (ramps, rocks) between the target and the camera pull
// the camera in front of them at once; it eases back out once the way is clear.
class FollowCameraRig : public Component {
  ENGINE_COMPONENT(FollowCameraRig)
 public:
  Transform* target = nullptr;
  float distance = 9.0F;
  float height = 3.5F;
  float lookAhead = 4.0F;
  float smoothing = 4.0F;      // distance and height, per second
  float turnSmoothing = 6.0F;  // heading, per second
  float maxLag = 20.0F;        // degrees behind the heading at most
  float clearance = 0.6F;      // metres kept in front of a solid in the way

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("target", target);
    v.Visit("distance", distance);
    v.Visit("height", height);
    v.Visit("lookAhead", lookAhead);
    v.Visit("smoothing", smoothing);
    v.Visit("turnSmoothing", turnSmoothing);
    v.Visit("maxLag", maxLag);
    v.Visit("clearance", clearance);
  }

  void SetTarget(Transform* newTarget) { target = newTarget; }
  void LateUpdate() override;

 private:
  float TargetHeading();
  Vec3 Unblocked(Vec3 from, Vec3 goal) const;

  const Transform* placedFor_ = nullptr;
  float heading_ = 0.0F;
};

}  // namespace engine
