/*
 * Lifts the drawn model by as much as the body lies under the water level, up to maxLift, measured
 * afresh from its starting local position.
 */
#include "game/jetski/HullAtWaterLine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/jetski/FloatingObject.h"

namespace game {

void HullAtWaterLine::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("model", model, engine::Required);
  v.Visit("floating", floating, engine::Required);
  v.Visit("maxLift", maxLift);
}

void HullAtWaterLine::Start() { rest_ = model->localPosition(); }

void HullAtWaterLine::LateUpdate() {
  const engine::Transform& body = transform();
  const float depth = floating->waterLevel - body.position().y;
  const float lift = std::clamp(depth, 0.0F, maxLift);
  // The upward lift is turned into body axes, so it stays vertical when the hull leans.
  model->SetLocalPosition(rest_ + body.InverseTransformDirection({0.0F, lift, 0.0F}));
}

}  // namespace game
