#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

namespace engine {

// A rectangle of a picture in pixels, from its bottom-left corner as GL counts them.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The part of a picture where the sky can show: above the horizon, with a small margin below it
// for the ocean's far rim. Everywhere else the water hides the sky, and a full-screen sky would
// still cost a depth test at every pixel. None when the camera sees no sky at all.
std::optional<PixelRect> SkyBand(const glm::mat4& viewProjection, int width, int height);

}  // namespace engine
