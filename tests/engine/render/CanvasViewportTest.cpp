/*
 * Pins how a surface of any size maps to the UI canvas: one uniform scale, in pixels per canvas
 * unit, with the canvas extended along the side that has room to spare. Fit and CanvasSize are
 * computed separately and must agree, and points are then converted in both directions.
 */
#include "engine/render/CanvasViewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  float width, height;
  float scale;
  Vec2 canvas;  // the root rectangle in canvas units
};

TEST(CanvasViewportTest, TheCanvasCoversTheWholeSurfaceAndGrowsAlongItsLongSide) {
  // The scale is the smaller of width / 1024 and height / 576. For 2340 x 1080 these are 2.285 and
  // 1.875, so 1.875 wins and the canvas is 2340 / 1.875 = 1248 wide and 576 high.
  const FitCase cases[] = {
      {1024.0F, 576.0F, 1.0F, Vec2(1024.0F, 576.0F)},
      {1920.0F, 1080.0F, 1.875F, Vec2(1024.0F, 576.0F)},
      {2340.0F, 1080.0F, 1.875F, Vec2(1248.0F, 576.0F)},  // a wide phone: wider canvas
      {800.0F, 600.0F, 0.78125F, Vec2(1024.0F, 768.0F)},  // 4:3: taller canvas
      {1280.0F, 400.0F, 0.69444F, Vec2(1843.2F, 576.0F)},
      {480.0F, 800.0F, 0.46875F, Vec2(1024.0F, 1706.67F)},   // portrait
      {0.0F, 0.0F, 1.0F / 1024.0F, Vec2(1024.0F, 1024.0F)},  // no surface yet: one pixel
  };
  for (const FitCase& c : cases) {
    const CanvasViewport view = CanvasViewport::Fit(c.width, c.height);
    const Vec2 canvas = RectTransform::CanvasSize(c.width, c.height);
    EXPECT_NEAR(view.scale, c.scale, 1e-4F) << c.width << " x " << c.height;
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01F) << c.width << " x " << c.height;
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01F) << c.width << " x " << c.height;
    EXPECT_GE(canvas.x, RectTransform::kReferenceWidth - 0.01F);
    EXPECT_GE(canvas.y, RectTransform::kReferenceHeight - 0.01F);
  }
}

TEST(CanvasViewportTest, WindowPositionsComeBackAsCanvasUnitsFromTheBottomLeft) {
  const CanvasViewport view = CanvasViewport::Fit(2340.0F, 1080.0F);
  // Window y runs down from the top and canvas y up from the bottom, so the window's origin comes
  // back at the full canvas height.
  const Vec2 topLeft = view.WindowToCanvas(Vec2(0.0F, 0.0F));
  EXPECT_NEAR(topLeft.x, 0.0F, 1e-3F);
  EXPECT_NEAR(topLeft.y, 576.0F, 1e-3F);
  const Vec2 centre = view.WindowToCanvas(Vec2(1170.0F, 540.0F));
  EXPECT_NEAR(centre.x, 624.0F, 1e-3F);
  EXPECT_NEAR(centre.y, 288.0F, 1e-3F);
  // Only the scale applies here, 1248 * 1.875 = 2340: y stays 0 instead of becoming 1080, so these
  // pixels count from the bottom left.
  const Vec2 pixels = view.CanvasToPixels(Vec2(1248.0F, 0.0F));
  EXPECT_NEAR(pixels.x, 2340.0F, 1e-3F);
  EXPECT_NEAR(pixels.y, 0.0F, 1e-3F);
}

}  // namespace
}  // namespace engine
