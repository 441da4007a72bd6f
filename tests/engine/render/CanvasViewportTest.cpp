#include "engine/render/CanvasViewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  float width, height;
  float scale;
  Vec2 offset;
};

TEST(CanvasViewportTest, FitsTheWholeCanvasCentred) {
  const FitCase cases[] = {
      {1024.0F, 576.0F, 1.0F, Vec2(0.0F)},
      {1920.0F, 1080.0F, 1.875F, Vec2(0.0F)},
      {2340.0F, 1080.0F, 1.875F, Vec2(210.0F, 0.0F)},  // a wide phone: bars at the sides
      {1024.0F, 768.0F, 1.0F, Vec2(0.0F, 96.0F)},      // a tablet: bars above and below
  };
  for (const FitCase& c : cases) {
    const CanvasViewport view = CanvasViewport::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(view.scale, c.scale);
    EXPECT_FLOAT_EQ(view.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(view.offset.y, c.offset.y);
  }
}

TEST(CanvasViewportTest, WindowPositionsComeBackAsCanvasUnitsFromTheBottomLeft) {
  const CanvasViewport view = CanvasViewport::Fit(2340.0F, 1080.0F);
  const Vec2 topLeft = view.WindowToCanvas(Vec2(210.0F, 0.0F));
  EXPECT_NEAR(topLeft.x, 0.0F, 1e-3F);
  EXPECT_NEAR(topLeft.y, 576.0F, 1e-3F);
  const Vec2 centre = view.WindowToCanvas(Vec2(1170.0F, 540.0F));
  EXPECT_NEAR(centre.x, 512.0F, 1e-3F);
  EXPECT_NEAR(centre.y, 288.0F, 1e-3F);
  const Vec2 pixels = view.CanvasToPixels(Vec2(1024.0F, 0.0F));
  EXPECT_NEAR(pixels.x, 2130.0F, 1e-3F);
  EXPECT_NEAR(pixels.y, 0.0F, 1e-3F);
}

}  // namespace
}  // namespace engine
