/*
 * Scales each frame's turn by the frame time, so the speed does not depend on the frame rate.
 */
#include "game/jetski/AxisRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void AxisRotator::Update() { transform().Rotate(Axis * time().deltaTime * smooth); }

}  // namespace game
