/*
 * Adds a fading jolt to a transform and removes it again before the next one. Shake only sets the
 * strength and timer; LateUpdate then undoes the last offset and turn, counts the time down and
 * applies new ones. The stored offset and turn must match what was last added to the transform, or
 * TakeBack would leave it displaced.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void CameraShake::Shake(float strength, float seconds) {
  // The comparison is with the faded strength: halfway through a shake of 0.4 only 0.1 is left, so
  // a new one of 0.2 takes over.
  if (strength <= strengthNow() || seconds <= 0.0F) return;
  strength_ = strength;
  duration_ = seconds;
  left_ = seconds;
}

float CameraShake::strengthNow() const {
  if (left_ <= 0.0F) return 0.0F;
  const float fade = left_ / duration_;
  return strength_ * fade * fade;
}

void CameraShake::TakeBack() {
  Transform& t = transform();
  t.SetPosition(t.position() - offset_);
  // The turn was multiplied on the right, so its inverse must go on the right too.
  t.SetRotation(t.rotation() * glm::inverse(turn_));
  offset_ = Vec3(0.0F);
  turn_ = Quat(1.0F, 0.0F, 0.0F, 0.0F);
}

void CameraShake::LateUpdate() {
  if (left_ <= 0.0F && offset_ == Vec3(0.0F)) return;
  TakeBack();
  const float dt = time().deltaTime;
  left_ = std::max(left_ - dt, 0.0F);
  const float amount = strengthNow();
  if (amount <= 0.0F) return;
  // Sines of unrelated rates read as random jolts and need no random numbers.
  phase_ += dt * frequency * 6.2831853F;
  const Vec3 wobble(std::sin(phase_), std::sin(phase_ * 1.37F + 1.1F),
                    std::sin(phase_ * 0.83F + 2.3F));
  Transform& t = transform();
  offset_ = (t.right() * wobble.x + t.up() * wobble.y) * amount;
  turn_ = EulerToQuat(Vec3(wobble.y, wobble.z, wobble.x) * (amount * 4.0F));
  t.SetPosition(t.position() + offset_);
  t.SetRotation(t.rotation() * turn_);
}

void CameraShake::OnDisable() {
  TakeBack();
  left_ = 0.0F;
}

void ShakeOnEnable::OnEnable() {
  if (shake == nullptr || reach <= 0.0F) return;
  const float distance = glm::length(shake->transform().position() - transform().position());
  // With a reach of 40, a camera 20 away gets a falloff of 0.5 and so a quarter of the strength.
  const float falloff = 1.0F - distance / reach;
  if (falloff > 0.0F) shake->Shake(strength * falloff * falloff, seconds);
}

}  // namespace engine
