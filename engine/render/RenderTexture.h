#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A named offscreen picture. A camera whose targetTexture is the name draws into it; UI images
// show it with the sprite "rt:<name>" and materials with the texture "rt:<name>". Without a
// RenderTexture component of that name the picture is 256 x 256.
class RenderTexture : public Component {
  ENGINE_COMPONENT(RenderTexture)
 public:
  static constexpr std::string_view kSpritePrefix = "rt:";
  static constexpr int kDefaultSize = 256;

  std::string name;
  int width = kDefaultSize;
  int height = kDefaultSize;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("name", name);
    v.Visit("width", width);
    v.Visit("height", height);
  }

  // The sprite or texture name that shows this picture.
  std::string SpriteName() const { return std::string(kSpritePrefix) + name; }
  // The render texture a sprite or texture name refers to; empty when it names none.
  static std::string_view NameFromSprite(std::string_view sprite) {
    return sprite.starts_with(kSpritePrefix) ? sprite.substr(kSpritePrefix.size())
                                             : std::string_view{};
  }
};

}  // namespace engine
