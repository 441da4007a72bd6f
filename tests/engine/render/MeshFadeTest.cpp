#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

namespace {

TEST(MeshFade, AMeshFadesOutTowardsTheCameraAndNeverBrightensPastItsColour) {
  engine::MeshRenderer mesh;
  mesh.material.color.w = 0.5F;
  struct Case {
    float fadeNear, distance, alpha;
  };
  for (const Case c : {Case{0.0F, 0.0F, 0.5F},  // no fade: the colour's alpha at any distance
                       Case{0.0F, 100.0F, 0.5F}, Case{8.0F, 0.0F, 0.0F},
                       Case{8.0F, 4.0F, 0.0F},   // gone at half the distance
                       Case{8.0F, 6.0F, 0.25F},  // half way through the fade
                       Case{8.0F, 8.0F, 0.5F},   // whole from fadeNear on
                       Case{8.0F, 500.0F, 0.5F}, Case{8.0F, -1.0F, 0.0F}}) {
    SCOPED_TRACE(testing::Message() << "fadeNear " << c.fadeNear << ", at " << c.distance);
    mesh.fadeNear = c.fadeNear;
    EXPECT_FLOAT_EQ(mesh.AlphaAt(c.distance), c.alpha);
  }
  mesh.fadeNear = 8.0F;
  float last = 0.0F;
  for (float d = 0.0F; d <= 10.0F; d += 0.25F) {
    EXPECT_GE(mesh.AlphaAt(d), last) << "at " << d;
    last = mesh.AlphaAt(d);
  }
}

}  // namespace
