/*
 * Puts two columns of light on the next two gates not yet taken and fades each by the jet ski's
 * distance from its gate. Start copies the level's gates and the second column's own alpha.
 * LateUpdate then asks for the gates afresh each frame, so a taken gate moves both columns on
 * without any event, and writes their alphas after placing them.
 */
#include "game/race/GateBeacons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/jetski/JetSkiController.h"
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
  v.Visit("fadeNear", fadeNear);
  v.Visit("fadeFar", fadeFar);
  v.Visit("nearFraction", nearFraction);
}

void GateBeacons::Start() {
  gates_ = GatesAhead(*gc->CurrentLevel());
  // Kept before LateUpdate first overwrites it; scaling the live alpha each frame would multiply
  // the fade into itself.
  afterAlpha_ = after->material.color.w;
}

float GateBeacons::Strength(const Checkpoint* gate) const {
  const JetSkiController* jetSki = gc->CurrentJetSki();
  if (gate == nullptr || jetSki == nullptr) return 1.0F;
  const engine::Vec3 way = gate->transform().position() - jetSki->transform().position();
  const float metres = std::hypot(way.x, way.z);
  // With the defaults, 36 m gives t = 0.5 and a strength of 0.12 + 0.88 * 0.5 = 0.56. The small
  // floor keeps equal fade distances from dividing by zero.
  const float t = std::clamp((metres - fadeNear) / std::max(fadeFar - fadeNear, 1e-3F), 0.0F, 1.0F);
  const float smooth = t * t * (3.0F - 2.0F * t);
  return nearFraction + (1.0F - nearFraction) * smooth;
}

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
  // The defaults swing this between 0.30 and 0.80.
  const float breath = nextAlpha + pulse * static_cast<float>(std::sin(phase));
  next->material.color.w = breath * Strength(gates_.Gate(0));
  after->material.color.w = afterAlpha_ * Strength(gates_.Gate(1));
}

}  // namespace game
