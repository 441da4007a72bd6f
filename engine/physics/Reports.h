#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

// A collider entered or left a trigger volume.
struct TriggerReport {
  Collider* collider = nullptr;  // the receiving side's collider
  Collider* other = nullptr;
  GameObject* otherObject = nullptr;
};

// Two solid colliders started or stopped touching.
struct ContactReport {
  Collider* collider = nullptr;
  Collider* other = nullptr;
  GameObject* otherObject = nullptr;
  Vec3 point{0.0F};   // first contact point, world
  Vec3 normal{0.0F};  // from the other collider toward the receiving one
};

}  // namespace engine
