#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Image;
class Scene;
class Text;

// One UI element to draw: its rectangle in canvas units after the panel tweens above it, its
// final colour, and the size factor those tweens give (for fonts and corner radii).
struct UiItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Image* image = nullptr;
  const Text* text = nullptr;
  GameObject* object = nullptr;
  RectTransform::Rect rect;
  Color color{1.0F};
  float scale = 1.0F;
};

// The UI tree flattened in draw order: depth first, parents before children, an object's image
// before its text. A panel animation scales its subtree about the panel's centre (from half size
// when scaleIn) and fades it by its visibility; a canvas group fades its subtree by its alpha; a
// button's image is darkened while pressed and a button that is not interactable is greyed with
// its subtree. The focused button (Button.h)
// gets a bright frame drawn just behind it, in its own shape.
class UiDrawList {
 public:
  static constexpr float kPressedShade = 0.72F;
  static constexpr float kDisabledShade = 0.6F;
  static constexpr float kDisabledFade = 0.55F;
  static constexpr float kMinPanelScale = 0.5F;
  static constexpr float kFocusMargin = 5.0F;
  static constexpr Color kFocusColor{1.0F, 0.84F, 0.25F, 1.0F};

  void Build(const Scene& scene);
  const std::vector<UiItem>& items() const { return items_; }

 private:
  struct Context {
    float alpha = 1.0F;
    float scale = 1.0F;  // canvas position p is drawn at scale * p + shift
    Vec2 shift{0.0F};
  };
  void Visit(GameObject& object, Context context);
  void Add(UiItem item, const Context& context);
  void AddFocusFrame(const Image& image, GameObject& object, const Context& context);

  std::vector<UiItem> items_;
};

}  // namespace engine
