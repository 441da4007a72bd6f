#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Jolts the camera it sits on for a moment, on top of whatever rig placed it this frame: it
// runs after the rig (list it after the rig on the object) and takes back its own offset first,
// so the rig's smoothing never carries the jolt on.
class CameraShake : public Component {
  ENGINE_COMPONENT(CameraShake)
 public:
  float frequency = 18.0F;  // jolts per second

  void DescribeFields(FieldVisitor& v) override { v.Visit("frequency", frequency); }

  // Starts a shake of up to strength metres that dies away over seconds; a stronger shake
  // takes over a weaker one still running.
  void Shake(float strength, float seconds = 0.6F);
  void LateUpdate() override;
  void OnDisable() override;

  float strengthNow() const;

 private:
  void TakeBack();

  float strength_ = 0.0F;
  float duration_ = 0.0F;
  float left_ = 0.0F;
  float phase_ = 0.0F;
  Vec3 offset_{0.0F};
  Quat turn_{1.0F, 0.0F, 0.0F, 0.0F};
};

// Shakes a camera when its object comes on (an explosion), less the farther the camera is.
class ShakeOnEnable : public Component {
  ENGINE_COMPONENT(ShakeOnEnable)
 public:
  CameraShake* shake = nullptr;
  float strength = 0.5F;  // metres, at the source
  float seconds = 0.6F;
  float reach = 40.0F;  // no shake from this far away

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("shake", shake);
    v.Visit("strength", strength);
    v.Visit("seconds", seconds);
    v.Visit("reach", reach);
  }
  void OnEnable() override;
};

}  // namespace engine
