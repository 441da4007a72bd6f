/*
 * Looks up a run's pose at a given time by blending the two samples around it.
 */
#include "game/replay/RaceReplay.h"

#include <algorithm>

namespace game {

std::optional<RunPose> RunTrack::PoseAt(float t) const {
  if (poses.empty()) return std::nullopt;
  if (t <= poses.front().time) return poses.front();
  if (t >= poses.back().time) return poses.back();
  // The range checks above ensure a sample on each side of t, so after - 1 exists. Between samples
  // at 1.0 and 1.2, t = 1.05 gives f = 0.25.
  const auto after = std::upper_bound(poses.begin(), poses.end(), t,
                                      [](float value, const RunPose& s) { return value < s.time; });
  const RunPose& b = *after;
  const RunPose& a = *(after - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0F ? (t - a.time) / span : 0.0F;
  RunPose pose;
  pose.time = t;
  pose.position = glm::mix(a.position, b.position, f);
  pose.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, f));
  return pose;
}

}  // namespace game
