/*
 * Lays out a UI element by recursion: CanvasRect asks for the parent's rectangle, which is worked
 * out from its own parent's, until a top-level element takes the canvas made from the screen size.
 * Nothing is cached, so each call walks the ancestors again and picks up changed anchors or a
 * resized screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

namespace engine {

RectTransform::Rect RectTransform::CanvasRect() const { return RectWithin(ParentCanvasRect()); }

const RectTransform* RectTransform::ParentRectTransform() const {
  // Ancestors without a RectTransform are passed over, so a plain grouping object does not
  // interrupt the layout.
  for (GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
    if (const auto* parentRectTransform = p->GetComponent<RectTransform>()) {
      return parentRectTransform;
    }
  }
  return nullptr;
}

RectTransform::Rect RectTransform::ParentCanvasRect() const {
  if (const RectTransform* parent = ParentRectTransform()) return parent->CanvasRect();
  const Platform& screen = engine().platform();
  const Vec2 canvas = CanvasSize(static_cast<float>(screen.ScreenWidth()),
                                 static_cast<float>(screen.ScreenHeight()));
  return {0.0F, 0.0F, canvas.x, canvas.y};
}

RectTransform::Rect RectTransform::RectWithin(const Rect& parentRect) const {
  const float minX = parentRect.x + anchorMin.x * parentRect.width;
  const float minY = parentRect.y + anchorMin.y * parentRect.height;
  const float spanX = (anchorMax.x - anchorMin.x) * parentRect.width;
  const float spanY = (anchorMax.y - anchorMin.y) * parentRect.height;
  Rect rect;
  rect.width = spanX + sizeDelta.x;
  rect.height = spanY + sizeDelta.y;
  const Vec2 scale(transform().localScale().x, transform().localScale().y);
  // Scaling before the pivot step makes the element grow about its pivot: in a parent 1000 wide at
  // x 0, centred anchors and pivot with width 100 and scale 2 give width 200, pivotX 500 and x
  // 400.
  rect.width *= scale.x;
  rect.height *= scale.y;
  // The pivot sits at the anchors' reference point plus the offset.
  const float pivotX = minX + spanX * pivot.x + anchoredPosition.x;
  const float pivotY = minY + spanY * pivot.y + anchoredPosition.y;
  rect.x = pivotX - pivot.x * rect.width;
  rect.y = pivotY - pivot.y * rect.height;
  return rect;
}

}  // namespace engine
