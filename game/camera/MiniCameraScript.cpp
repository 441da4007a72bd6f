/*
 * Start replaces any loaded MiniMapTarget with the current boat, which gc must already have.
 * LateUpdate copies its x, z and yaw and keeps the camera's own height, pitch and roll.
 */
#include "game/camera/MiniCameraScript.h"

#include "engine/core/GameObject.h"
#include "game/race/GameController.h"

namespace game {

void miniCameraScript::Start() { MiniMapTarget = &gc->currentBoat->transform(); }

void miniCameraScript::LateUpdate() {
  if (MiniMapTarget == nullptr) return;
  const engine::Vec3 target = MiniMapTarget->position();
  transform().SetPosition({target.x, transform().position().y, target.z});
  const engine::Vec3 own = transform().eulerAngles();
  transform().SetEulerAngles({own.x, MiniMapTarget->eulerAngles().y, own.z});
}

}  // namespace game
