#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Something solid a jet ski steers round: a barrel, rock or buoy of the course, or another jet
// ski. Its radius is on the water plane.
struct Obstacle {
  const engine::GameObject* object = nullptr;
  float radius = 0.0F;
};

// Where a jet ski steers on its way to a checkpoint: straight at it, or past the side of the
// nearest obstacle that sits across the line, whichever side strays less from the line.
class RaceLine {
 public:
  // How far ahead obstacles count, and the room left between hull and obstacle.
  static constexpr float kLookAhead = 35.0F;
  static constexpr float kClearance = 2.2F;

  // The static solid objects below a course object (not ramps, which are driven over, and not
  // trigger volumes).
  static std::vector<Obstacle> ObstaclesOf(engine::GameObject& course);

  // The point to steer for; `self` is skipped among the obstacles, and so is anything inactive.
  static engine::Vec3 Aim(const engine::Transform& jetSki, engine::Vec3 target,
                          std::span<const Obstacle> obstacles, const engine::GameObject* self);
};

}  // namespace game
