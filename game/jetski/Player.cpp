/*
 * Turns and moves its object directly through the transform, scaled by frame time, without going
 * through physics forces.
 */
#include "game/jetski/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Player::Update() {
  const engine::Input& input = engine().input();
  const float dt = time().deltaTime;
  transform().Rotate({0.0F, input.GetEngineAxis("Horizontal") * turningSpeed * dt, 0.0F});
  const float distance = input.GetEngineAxis("Vertical") * movementSpeed * dt;
  // Read after the turn, so the step already goes along the new heading.
  transform().SetPosition(transform().position() + transform().forward() * distance);
}

}  // namespace game
