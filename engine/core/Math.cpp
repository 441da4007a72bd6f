#include "engine/core/Math.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

constexpr Vec3 kAxisX(1.0f, 0.0f, 0.0f);
constexpr Vec3 kAxisY(0.0f, 1.0f, 0.0f);
constexpr Vec3 kAxisZ(0.0f, 0.0f, 1.0f);
constexpr Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);  // w first

// Below this cos(pitch) the nose points straight up or down and yaw and roll share one axis.
constexpr float kGimbalCos = 1e-4f;
// Shorter vectors count as zero length.
constexpr float kTinyLength = 1e-6f;

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle rounds up to exactly 360; adding 0 also turns -0 into 0.
  return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

}  // namespace

Quat EulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kAxisY) * glm::angleAxis(r.x, kAxisX) * glm::angleAxis(r.z, kAxisZ);
}

Vec3 QuatToEuler(Quat q) {
  // glm matrices are indexed [column][row]; m(row, col) reads the usual way. R = Ry * Rx * Rz.
  const glm::mat3 rotation = glm::mat3_cast(glm::normalize(q));
  const auto m = [&rotation](int row, int col) { return rotation[col][row]; };

  // cos(pitch) from the m10/m11 pair rather than asin(-m12) keeps precision near +-90 degrees.
  const float cosPitch = std::hypot(m(1, 0), m(1, 1));
  const float pitch = std::atan2(-m(1, 2), cosPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (cosPitch > kGimbalCos) {
    yaw = std::atan2(m(0, 2), m(2, 2));
    roll = std::atan2(m(1, 0), m(1, 1));
  } else {
    yaw = std::atan2(-m(2, 0), m(0, 0));
  }
  const Vec3 degrees = glm::degrees(Vec3(pitch, yaw, roll));
  return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

float Clamp01(float value) { return glm::clamp(value, 0.0f, 1.0f); }

// std::lerp lands exactly on both ends and stays put when they are equal.
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  const float u = Clamp01(t);
  return {std::lerp(a.x, b.x, u), std::lerp(a.y, b.y, u), std::lerp(a.z, b.z, u)};
}

Vec3 LerpAngles(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }

float DeltaAngle(float from, float to) {
  const float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) return d - 360.0f;
  if (d <= -180.0f) return d + 360.0f;
  return d;
}

Quat Nlerp(Quat a, Quat b, float t) {
  const float u = Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - u) + b * u);
}

Quat Slerp(Quat a, Quat b, float t) {
  // glm::slerp already takes the shorter path; its linear fallback for close inputs is not unit.
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float SmoothStepEase(float current, float target, float rate, float dt) {
  const float u = Clamp01(rate * dt);
  const float s = u * u * (3.0f - 2.0f * u);
  return std::lerp(current, target, s);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float forwardLength = glm::length(forward);
  if (forwardLength < kTinyLength) return kIdentity;
  const Vec3 f = forward / forwardLength;

  const Vec3 right = glm::cross(up, f);
  const float rightLength = glm::length(right);
  if (rightLength <= kTinyLength * glm::length(up)) return glm::rotation(kAxisZ, f);

  const Vec3 r = right / rightLength;
  return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

float AngleBetween(Vec3 a, Vec3 b) {
  if (glm::length(a) < kTinyLength || glm::length(b) < kTinyLength) return 0.0f;
  // atan2 stays accurate for nearly parallel vectors, where acos of the dot product does not.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Vec3 Forward(Quat q) { return q * kAxisZ; }
Vec3 Up(Quat q) { return q * kAxisY; }
Vec3 Right(Quat q) { return q * kAxisX; }

}  // namespace engine
