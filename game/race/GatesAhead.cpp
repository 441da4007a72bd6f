/*
 * Finds gates by walking checkpoint pointers copied once from the level and reading isTaken live,
 * so the answers follow the race.
 */
#include "game/race/GatesAhead.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/Checkpoint.h"
#include "game/race/LevelManager.h"

namespace game {

GatesAhead::GatesAhead(const LevelManager& level) : chain_(level.Chain()) {}

Checkpoint* GatesAhead::Gate(int ahead) const {
  for (std::size_t i = 0; i < chain_.size(); ++i) {
    if (chain_[i]->isTaken) continue;
    // Counts on from the first untaken gate: with indices 0 and 1 taken, ahead = 1 gives index 3.
    const std::size_t wanted = i + static_cast<std::size_t>(ahead);
    return wanted < chain_.size() ? chain_[wanted] : nullptr;
  }
  return nullptr;
}

engine::Vec3 GatesAhead::Centre(const Checkpoint& gate) {
  const engine::Transform& at = gate.transform();
  const auto* box = gate.gameObject().GetComponent<engine::BoxCollider>();
  return box != nullptr ? at.TransformPoint(box->center) : at.position();
}

}  // namespace game
