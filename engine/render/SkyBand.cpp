#include "engine/render/SkyBand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {
namespace {
// How far below the horizon the sky is kept, as the drop of a view ray per unit of its reach
// along the view axis. The ocean's rim is 2 km away, so it lies well within this unless the eye
// climbs above 50 m; off-axis rays are up to 1.5 times longer than their reach.
constexpr float kBelowHorizon = 0.025F;

// The world-space ray through a point of the picture (x, y in -1 to 1), near plane to far.
glm::vec3 RayAt(const glm::mat4& inverse, float x, float y) {
  const glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0F, 1.0F);
  const glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0F, 1.0F);
  return glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
}
}  // namespace

std::optional<PixelRect> SkyBand(const glm::mat4& viewProjection, int width, int height) {
  const glm::mat4 inverse = glm::inverse(viewProjection);
  const float reach = glm::length(RayAt(inverse, 0.0F, 0.0F));
  if (!(reach > 0.0F) || width <= 0 || height <= 0) return std::nullopt;
  // A ray's height changes linearly across the picture, so the sky's edge is a straight line:
  // clip the picture's square to the side of it where the sky is, corner by corner.
  const std::array<glm::vec2, 4> corners = {glm::vec2(-1.0F, -1.0F), glm::vec2(1.0F, -1.0F),
                                            glm::vec2(1.0F, 1.0F), glm::vec2(-1.0F, 1.0F)};
  std::array<float, 4> above{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    above[i] = RayAt(inverse, corners[i].x, corners[i].y).y / reach + kBelowHorizon;
  }
  glm::vec2 low(2.0F), high(-2.0F);
  const auto include = [&](glm::vec2 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  };
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::size_t next = (i + 1) % corners.size();
    if (above[i] >= 0.0F) include(corners[i]);
    if ((above[i] >= 0.0F) != (above[next] >= 0.0F)) {
      include(glm::mix(corners[i], corners[next], above[i] / (above[i] - above[next])));
    }
  }
  if (low.x > high.x) return std::nullopt;
  const auto pixel = [](float ndc, int size, auto round) {
    return std::clamp(static_cast<int>(round((ndc + 1.0F) * 0.5F * static_cast<float>(size))), 0,
                      size);
  };
  const int x0 = pixel(low.x, width, [](float v) { return std::floor(v); });
  const int y0 = pixel(low.y, height, [](float v) { return std::floor(v); });
  const int x1 = pixel(high.x, width, [](float v) { return std::ceil(v); });
  const int y1 = pixel(high.y, height, [](float v) { return std::ceil(v); });
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
