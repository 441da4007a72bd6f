#include "game/race/GateBeacons.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"

namespace game {

void GateBeacons::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("gc", gc, engine::Required);
  v.Visit("next", next, engine::Required);
  v.Visit("after", after, engine::Required);
  v.Visit("nextAlpha", nextAlpha);
  v.Visit("pulse", pulse);
  v.Visit("pulsePerSecond", pulsePerSecond);
}

void GateBeacons::Start() { gates_ = GatesAhead(*gc->CurrentLevel()); }

void GateBeacons::Place(engine::MeshRenderer& beacon, const Checkpoint* gate) {
  beacon.gameObject().SetActive(gate != nullptr);
  if (gate == nullptr) return;
  const engine::Vec3 at = gate->transform().position();
  engine::Transform& column = beacon.transform();
  // The column stands on the water: its mesh is centred on its origin.
  column.SetPosition({at.x, at.y + column.localScale().y * 0.5F, at.z});
}

void GateBeacons::LateUpdate() {
  Place(*next, gates_.Gate(0));
  Place(*after, gates_.Gate(1));
  // Real time, so it still breathes while the game is frozen.
  const double phase = time().realtimeSinceStartup * pulsePerSecond * 2.0 * std::numbers::pi;
  next->material.color.w = nextAlpha + pulse * static_cast<float>(std::sin(phase));
}

}  // namespace game
