#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where the 1024 x 576 reference canvas sits on a surface: fitted whole with its aspect kept,
// scaled by min(width / 1024, height / 576) and centred, so nothing laid out in it is ever cut
// off. Pixels here count from the bottom-left, like the canvas.
struct CanvasViewport {
  float scale = 1.0F;
  Vec2 offset{0.0F};
  Vec2 surface{RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};

  static CanvasViewport Fit(float width, float height) {
    CanvasViewport view;
    view.surface = Vec2(std::max(width, 1.0F), std::max(height, 1.0F));
    view.scale = std::min(view.surface.x / RectTransform::kReferenceWidth,
                          view.surface.y / RectTransform::kReferenceHeight);
    const Vec2 used(RectTransform::kReferenceWidth * view.scale,
                    RectTransform::kReferenceHeight * view.scale);
    view.offset = (view.surface - used) * 0.5F;
    return view;
  }

  Vec2 CanvasToPixels(Vec2 canvas) const { return offset + canvas * scale; }
  // A window position with y counted down from the top, as windowing systems give it.
  Vec2 WindowToCanvas(Vec2 window) const {
    const Vec2 fromBottom(window.x, surface.y - window.y);
    return (fromBottom - offset) / scale;
  }
};

}  // namespace engine
