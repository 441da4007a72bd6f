#include "game/jetski/RaceLine.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

using engine::Vec3;

// The collider's reach on the water plane, scaled as its object is.
float FlatRadius(const engine::Collider& collider) {
  const Vec3 scale = collider.transform().lossyScale();
  const float across = std::max(std::abs(scale.x), std::abs(scale.z));
  return std::visit(
      [&](const auto& shape) -> float {
        using Shape = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<Shape, engine::SphereShape>) {
          return shape.radius * across;
        } else if constexpr (std::is_same_v<Shape, engine::CapsuleShape>) {
          return shape.radius * across;
        } else if constexpr (std::is_same_v<Shape, engine::BoxShape>) {
          return 0.5F * std::hypot(shape.size.x * scale.x, shape.size.z * scale.z);
        } else {
          float reach = 0.0F;
          for (const Vec3& p : shape.points) {
            reach = std::max(reach, std::hypot(p.x * scale.x, p.z * scale.z));
          }
          return reach;
        }
      },
      collider.shape());
}

void Collect(engine::GameObject& object, std::vector<Obstacle>& found) {
  // A jet ski's body is traffic, not scenery.
  if (object.GetComponent<engine::Rigidbody>() != nullptr) return;
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
    if (collider == nullptr || collider->isTrigger || collider->CompareTag("Ramp")) continue;
    found.push_back({&object, FlatRadius(*collider)});
  }
  for (const auto& child : object.children()) Collect(*child, found);
}

}  // namespace

std::vector<Obstacle> RaceLine::ObstaclesOf(engine::GameObject& course) {
  std::vector<Obstacle> found;
  Collect(course, found);
  return found;
}

Vec3 RaceLine::Aim(const engine::Transform& jetSki, Vec3 target,
                   std::span<const Obstacle> obstacles, const engine::GameObject* self) {
  const Vec3 toTarget = jetSki.InverseTransformPoint(target);
  const float targetAhead = std::hypot(toTarget.x, toTarget.z);
  const float reach = std::min(kLookAhead, targetAhead);
  const Obstacle* nearest = nullptr;
  Vec3 nearestLocal(0.0F);
  for (const Obstacle& obstacle : obstacles) {
    if (obstacle.object == self || !obstacle.object->activeInHierarchy()) continue;
    const Vec3 local = jetSki.InverseTransformPoint(obstacle.object->transform().position());
    if (local.z <= 0.0F || local.z >= reach) continue;
    // Across the line from here to the target, at the obstacle's distance ahead.
    const float lineX = toTarget.z > 0.0F ? toTarget.x * local.z / toTarget.z : toTarget.x;
    if (std::abs(local.x - lineX) >= obstacle.radius + kClearance) continue;
    if (nearest == nullptr || local.z < nearestLocal.z) {
      nearest = &obstacle;
      nearestLocal = local;
    }
  }
  if (nearest == nullptr) return target;
  const float lineX = toTarget.z > 0.0F ? toTarget.x * nearestLocal.z / toTarget.z : toTarget.x;
  const float room = nearest->radius + kClearance;
  const float left = nearestLocal.x - room;
  const float right = nearestLocal.x + room;
  const float side = std::abs(left - lineX) < std::abs(right - lineX) ? left : right;
  const Vec3 aim = jetSki.TransformPoint(Vec3(side, nearestLocal.y, nearestLocal.z));
  return Vec3(aim.x, target.y, aim.z);
}

}  // namespace game
