#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

class Checkpoint;
class LevelManager;

// The gates the player still has to take, in order, read every frame without allocating: what
// the HUD's guide, the beacons and the race places steer by.
class GatesAhead {
 public:
  GatesAhead() = default;
  explicit GatesAhead(const LevelManager& level);

  // The gate `ahead` places after the next one not taken (0: the next); nullptr past the last.
  Checkpoint* Gate(int ahead = 0) const;
  // The middle of a gate's trigger volume: where a jet ski passes through it.
  static engine::Vec3 Centre(const Checkpoint& gate);

 private:
  std::vector<Checkpoint*> chain_;
};

}  // namespace game
