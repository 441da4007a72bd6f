#include "engine/render/NearCull.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

TEST(NearCullTest, MeasuresFromTheEyeToThePlacedBox) {
  // A ramp-sized box reaching 7 m back and 10 m ahead, turned round and moved to z = 140: it
  // spans z 130 to 147.
  const glm::mat4 ramp = glm::rotate(glm::translate(glm::mat4(1.0F), Vec3(0.0F, 0.0F, 140.0F)),
                                     glm::radians(180.0F), Vec3(0.0F, 1.0F, 0.0F));
  const Vec3 lo(-3.0F, -0.6F, -7.0F), hi(3.0F, 3.4F, 10.0F);
  struct Case {
    Vec3 eye;
    float reach;
    bool within;
  };
  const Case cases[] = {
      {Vec3(0.0F, 2.0F, 140.0F), 0.0F, true},  // inside
      {Vec3(0.0F, 2.5F, 128.0F), 2.5F, true},  // 2 m off the end wall
      {Vec3(0.0F, 2.5F, 128.0F), 1.5F, false},
      {Vec3(8.0F, 1.0F, 140.0F), 5.5F, true},  // 5 m off a side
      {Vec3(8.0F, 1.0F, 140.0F), 4.5F, false},
      {Vec3(0.0F, 2.0F, 170.0F), 23.5F, true},  // 23 m beyond the far end, 20 if unturned
      {Vec3(0.0F, 2.0F, 170.0F), 21.0F, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithinReach(ramp, lo, hi, c.eye, c.reach), c.within)
        << c.eye.x << "," << c.eye.y << "," << c.eye.z << " reach " << c.reach;
  }
}

TEST(NearCullTest, AFlattenedMeshIsNeverInReach) {
  const glm::mat4 flat = glm::scale(glm::mat4(1.0F), Vec3(1.0F, 0.0F, 1.0F));
  EXPECT_FALSE(WithinReach(flat, Vec3(-1.0F), Vec3(1.0F), Vec3(0.0F), 10.0F));
}

}  // namespace
}  // namespace engine
