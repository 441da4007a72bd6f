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

// A quick, slightly loose view of world points from the jet ski, to pass over obstacles that
// are plainly behind it, past the look-ahead or off to the side before the exact (and dearer)
// walk down the transform chain. Only points well clear of a limit are passed over, so what
// remains is decided exactly as before.
class QuickView {
 public:
  explicit QuickView(const engine::Transform& jetSki)
      : toLocal_(glm::inverse(glm::mat3(jetSki.LocalToWorldMatrix()))),
        origin_(jetSki.position()),
        stretch_(SumOfMagnitudes(toLocal_)),
        originSize_(SumOfMagnitudes(origin_)) {}

  Vec3 Local(Vec3 world) const { return toLocal_ * (world - origin_); }

  // Room for the rounding of either way of reckoning, which grows with the coordinates (sums of
  // magnitudes bound the lengths from above, without a square root).
  float Slack(Vec3 world, Vec3 local) const {
    constexpr float kBase = 0.05F;
    constexpr float kRelative = 1e-4F;
    const float size = stretch_ * (SumOfMagnitudes(world) + originSize_) + SumOfMagnitudes(local);
    return kBase + kRelative * size;
  }

 private:
  static float SumOfMagnitudes(Vec3 v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); }
  static float SumOfMagnitudes(const glm::mat3& m) {
    return SumOfMagnitudes(m[0]) + SumOfMagnitudes(m[1]) + SumOfMagnitudes(m[2]);
  }

  glm::mat3 toLocal_;
  Vec3 origin_;
  float stretch_;
  float originSize_;
};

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
  const QuickView quick(jetSki);
  const float lineSlope = toTarget.z > 0.0F ? toTarget.x / toTarget.z : 0.0F;
  for (const Obstacle& obstacle : obstacles) {
    if (obstacle.object == self) continue;
    const Vec3 world = obstacle.object->transform().position();
    const Vec3 rough = quick.Local(world);
    const float slack = quick.Slack(world, rough);
    // Written so that a NaN (a jet ski scaled to nothing) skips nothing.
    const float roughLineX = toTarget.z > 0.0F ? lineSlope * rough.z : toTarget.x;
    if (rough.z <= -slack || rough.z >= reach + slack ||
        std::abs(rough.x - roughLineX) >=
            obstacle.radius + kClearance + slack * (1.0F + std::abs(lineSlope))) {
      continue;
    }
    if (!obstacle.object->activeInHierarchy()) continue;
    const Vec3 local = jetSki.InverseTransformPoint(world);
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
