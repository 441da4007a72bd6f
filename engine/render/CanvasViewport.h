#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// How the canvas maps onto a surface: the root canvas (RectTransform::CanvasSize) covers the
// whole surface at one scale, min(width / 1024, height / 576), so the reference canvas always
// fits and the extra room goes to the long side. Pixels here count from the bottom-left, like the
// canvas.
struct CanvasViewport {
  float scale = 1.0F;
  Vec2 surface{RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};

  static CanvasViewport Fit(float width, float height) {
    CanvasViewport view;
    view.surface = Vec2(std::max(width, 1.0F), std::max(height, 1.0F));
    view.scale = view.surface.x / RectTransform::CanvasSize(width, height).x;
    return view;
  }

  Vec2 CanvasToPixels(Vec2 canvas) const { return canvas * scale; }
  // A window position with y counted down from the top, as windowing systems give it.
  Vec2 WindowToCanvas(Vec2 window) const { return Vec2(window.x, surface.y - window.y) / scale; }
};

}  // namespace engine
