/*
 * Flattens the scene's UI tree into a list of items whose order is the draw order. Build empties
 * the list and walks each root; Visit hands a Context by value down the tree, so fades and scales
 * reach an object's descendants but not its siblings. Add applies that context to an item as it
 * stores it, and drops the item when its final alpha is next to nothing.
 */
#include "engine/render/UiDrawList.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr float kInvisible = 0.001F;

template <class T>
const T* Live(const GameObject& object) {
  const T* component = object.GetComponent<T>();
  return component != nullptr && component->isActiveAndEnabled() ? component : nullptr;
}

Color ButtonTint(const Button* button, Color color) {
  if (button == nullptr) return color;
  // Not interactable wins over pressed. Alpha is kept: a channel of 0.5 becomes 0.3 at the 0.6
  // shade.
  if (!button->interactable) return Color(Vec3(color) * UiDrawList::kDisabledShade, color.w);
  if (button->pressed) return Color(Vec3(color) * UiDrawList::kPressedShade, color.w);
  return color;
}
}  // namespace

void UiDrawList::Build(const Scene& scene) {
  items_.clear();
  for (const auto& root : scene.roots()) Visit(*root, Context{});
}

void UiDrawList::Visit(GameObject& object, Context context) {
  if (!object.activeSelf()) return;
  const auto* rectTransform = object.GetComponent<RectTransform>();
  if (const auto* panel = Live<PanelAnimation>(object)) {
    const float visibility = panel->visibility();
    context.alpha *= visibility;
    if (panel->scaleIn && rectTransform != nullptr) {
      const RectTransform::Rect rect = rectTransform->CanvasRect();
      const Vec2 centre(rect.x + rect.width * 0.5F, rect.y + rect.height * 0.5F);
      const float s = kMinPanelScale + (1.0F - kMinPanelScale) * visibility;
      // Scaling by s about the centre sends p to s * p + (1 - s) * centre, so the shift grows by
      // the old scale, before that is multiplied. At visibility 0.5, s is 0.75: from scale 1 and
      // no shift, a centre at 100 gives a shift of 25, and 0.75 * 100 + 25 is 100 again.
      context.shift += context.scale * centre * (1.0F - s);
      context.scale *= s;
    }
  }
  if (const auto* group = Live<CanvasGroup>(object)) context.alpha *= group->alpha;
  // Ends the walk for the whole subtree, not just for this object.
  if (context.alpha <= kInvisible) return;
  const auto* button = Live<Button>(object);
  if (rectTransform != nullptr) {
    if (const auto* image = Live<Image>(object)) {
      if (button != nullptr && button == Button::Focused()) AddFocusFrame(*image, object, context);
      Add(UiItem{UiItem::Kind::Image, image, nullptr, &object, rectTransform->CanvasRect(),
                 ButtonTint(button, image->color), 1.0F},
          context);
    }
    if (const auto* text = Live<Text>(object)) {
      Add(UiItem{UiItem::Kind::Text, nullptr, text, &object, rectTransform->CanvasRect(),
                 text->color, 1.0F},
          context);
    }
  }
  // Comes after the object's own items, so only the children fade; ButtonTint has already darkened
  // the button's own image.
  if (button != nullptr && !button->interactable) context.alpha *= kDisabledFade;
  for (const auto& child : object.children()) Visit(*child, context);
}

void UiDrawList::AddFocusFrame(const Image& image, GameObject& object, const Context& context) {
  RectTransform::Rect rect = object.GetComponent<RectTransform>()->CanvasRect();
  rect.x -= kFocusMargin;
  rect.y -= kFocusMargin;
  rect.width += 2.0F * kFocusMargin;
  rect.height += 2.0F * kFocusMargin;
  Add(UiItem{UiItem::Kind::Image, &image, nullptr, &object, rect, kFocusColor, 1.0F}, context);
}

void UiDrawList::Add(UiItem item, const Context& context) {
  item.color.w *= context.alpha;
  if (item.color.w <= kInvisible) return;
  item.rect.x = item.rect.x * context.scale + context.shift.x;
  item.rect.y = item.rect.y * context.scale + context.shift.y;
  item.rect.width *= context.scale;
  item.rect.height *= context.scale;
  item.scale = context.scale;
  items_.push_back(item);
}

}  // namespace engine
