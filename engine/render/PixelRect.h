#pragma once

namespace engine {

// A rectangle of a picture in pixels, from its bottom-left corner as GL counts them.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
