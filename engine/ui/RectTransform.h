#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Screen rectangle of a UI element in canvas units: anchors as fractions of the parent rectangle,
// a pivot, an offset from the anchors and a size added to their span. The root rectangle is the
// whole screen: the 1024 x 576 reference canvas grown along one axis to the screen's shape, so
// anchors reach the real edges on any aspect ratio while a unit keeps one size on screen.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  static constexpr float kReferenceWidth = 1024.0F;
  static constexpr float kReferenceHeight = 576.0F;

  struct Rect {
    float x = 0.0F;  // left, canvas units, origin at the bottom-left
    float y = 0.0F;  // bottom
    float width = kReferenceWidth;
    float height = kReferenceHeight;
    bool Contains(Vec2 point) const {
      return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
  };

  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  Vec2 anchoredPosition{0.0F, 0.0F};
  Vec2 sizeDelta{100.0F, 100.0F};

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("anchorMin", anchorMin);
    v.Visit("anchorMax", anchorMax);
    v.Visit("pivot", pivot);
    v.Visit("anchoredPosition", anchoredPosition);
    v.Visit("sizeDelta", sizeDelta);
  }

  // The rectangle in canvas units, laid out through the parents' rectangles.
  Rect CanvasRect() const;
  // The nearest ancestor's RectTransform (null at the top: laid out in the whole canvas), and
  // the canvas rect of the one or the other: siblings laid out together share it.
  const RectTransform* ParentRectTransform() const;
  Rect ParentCanvasRect() const;
  // The rectangle laid out inside the given parent rectangle.
  Rect RectWithin(const Rect& parentRect) const;

  // The root canvas of a surface of that many pixels, in canvas units: at least the reference
  // size along both axes.
  static Vec2 CanvasSize(float surfaceWidth, float surfaceHeight) {
    const float width = std::max(surfaceWidth, 1.0F), height = std::max(surfaceHeight, 1.0F);
    const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    return {width / scale, height / scale};
  }
};

}  // namespace engine
