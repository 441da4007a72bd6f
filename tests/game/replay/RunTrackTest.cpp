/*
 * Checks that RunTrack::PoseAt blends between the recorded poses, holds the first or last one
 * outside the recorded time, and gives nothing for an empty track.
 */
#include <gtest/gtest.h>

#include "game/replay/RaceReplay.h"

namespace {

using game::RunPose;
using game::RunTrack;

TEST(RunTrack, APoseBetweenSamplesIsInterpolatedAndOneOutsideThemHeld) {
  RunTrack track;
  const engine::Quat level(1.0F, 0.0F, 0.0F, 0.0F);
  const engine::Quat turned = glm::angleAxis(glm::radians(90.0F), engine::Vec3(0, 1, 0));
  track.poses = {{0.0F, {0, 0, 0}, level}, {0.1F, {0, 0, 10}, turned}, {0.2F, {4, 0, 10}, turned}};
  struct Case {
    float t;
    engine::Vec3 position;
    float yawDegrees;
  };
  // At 0.05 s, halfway to the second sample, both z and the turn are half done: 5 and 45 degrees.
  // At 0.15 s both neighbours have the same rotation, so only x moves, to 2.
  const std::vector<Case> cases = {
      {-1.0F, {0, 0, 0}, 0.0F},   {0.0F, {0, 0, 0}, 0.0F},    {0.05F, {0, 0, 5}, 45.0F},
      {0.1F, {0, 0, 10}, 90.0F},  {0.15F, {2, 0, 10}, 90.0F}, {0.2F, {4, 0, 10}, 90.0F},
      {50.0F, {4, 0, 10}, 90.0F},
  };
  for (const Case& c : cases) {
    const std::optional<RunPose> pose = track.PoseAt(c.t);
    ASSERT_TRUE(pose) << c.t;
    EXPECT_NEAR(glm::distance(pose->position, c.position), 0.0F, 1e-4F) << c.t;
    EXPECT_NEAR(glm::degrees(glm::angle(pose->rotation)), c.yawDegrees, 1e-2F) << c.t;
  }
  EXPECT_FALSE(RunTrack{}.PoseAt(1.0F)) << "no samples, no pose";
}

}  // namespace
