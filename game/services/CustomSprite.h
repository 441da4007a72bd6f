#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace game {

// A sprite over a whole texture: its rectangle in pixels and its pivot as a fraction.
struct Sprite {
  std::shared_ptr<const engine::Texture2D> texture;
  engine::Vec2 rectMin{0.0F};
  engine::Vec2 rectMax{0.0F};
  engine::Vec2 pivot{0.5F};
};

// One promotion: another app's icon and its package identifier.
class CustomSprite {
 public:
  CustomSprite(const std::shared_ptr<const engine::Texture2D>& texture, std::string package)
      : _sprite{texture, engine::Vec2(0.0F),
                engine::Vec2(static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())),
                engine::Vec2(0.5F)},
        _package(std::move(package)) {}

  Sprite _sprite;
  std::string _package;
};

}  // namespace game
