#include "game/race/BestRun.h"

#include <algorithm>

#include "game/race/GameController.h"

namespace game {

PoseSample PoseAt(std::span<const PoseSample> poses, int ms) {
  if (poses.empty()) return {};
  if (ms <= poses.front().ms) return poses.front();
  if (ms >= poses.back().ms) return poses.back();
  const auto after = std::upper_bound(poses.begin(), poses.end(), ms,
                                      [](int t, const PoseSample& s) { return t < s.ms; });
  const PoseSample& b = *after;
  const PoseSample& a = *(after - 1);
  const float t =
      b.ms > a.ms ? static_cast<float>(ms - a.ms) / static_cast<float>(b.ms - a.ms) : 1.0F;
  return {ms, engine::Lerp(a.position, b.position, t), engine::Slerp(a.rotation, b.rotation, t)};
}

void BestRun::DescribeFields(engine::FieldVisitor& v) { v.Visit("gc", gc, engine::Required); }

const RunRecord* BestRun::Run() {
  if (!loaded_) {
    loaded_ = true;
    // Read from the level's best replay once it is kept.
  }
  return run_ ? &*run_ : nullptr;
}

void BestRun::Use(std::optional<RunRecord> run) {
  loaded_ = true;
  run_ = std::move(run);
}

}  // namespace game
