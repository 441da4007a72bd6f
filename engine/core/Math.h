#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The world is Y-up and left-handed: +X right, +Y up, +Z forward. Angles are in degrees.
// Angle triples are (pitch x, yaw y, roll z): positive pitch tips the nose (+Z) down, positive yaw
// turns the nose right (toward +X), positive roll tips the top (+Y) left (toward -X).
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Color = glm::vec4;

// Rolls about Z first, then pitches about X, then yaws about Y.
Quat EulerToQuat(Vec3 degrees);
// The inverse of EulerToQuat, each angle in [0, 360). Pitch comes out within 90 degrees of level
// (0..90 or 270..360). Pitched straight up or down, only yaw - roll is defined; roll is then 0.
Vec3 QuatToEuler(Quat q);

float Clamp01(float value);

// Interpolations clamp their factor to 0..1.
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Plain numbers, no wrap-around: 350 -> 10 passes through 180.
Vec3 LerpAngles(Vec3 a, Vec3 b, float t);
// The signed turn from one heading to another along the shorter arc, -180..180: 350 -> 10 is +20.
float DeltaAngle(float from, float to);
// Normalised linear interpolation along the shorter path.
Quat Nlerp(Quat a, Quat b, float t);
// Spherical interpolation along the shorter path.
Quat Slerp(Quat a, Quat b, float t);

// One frame of smooth-step easing from current toward target: u = clamp01(rate * dt),
// s = 3u^2 - 2u^3. Reaches the target once rate * dt >= 1.
float SmoothStepEase(float current, float target, float rate, float dt);

// The rotation whose +Z points along forward and whose +Y is as close to up as possible. A zero
// forward gives the identity; a forward parallel to up (or a zero up) gives the shortest turn from
// +Z onto forward.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// Unsigned angle in degrees, 0..180; 0 when either vector has zero length.
float AngleBetween(Vec3 a, Vec3 b);

// The rotated local axes: +Z, +Y and +X.
Vec3 Forward(Quat q);
Vec3 Up(Quat q);
Vec3 Right(Quat q);

}  // namespace engine
