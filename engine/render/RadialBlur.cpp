#include "engine/render/RadialBlur.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// The pixels from [0.5 - reach, 0.5 + reach] of a side, widened to whole pixels and one more on
// each side, within the side.
std::pair<int, int> Span(float reach, int length) {
  const auto side = static_cast<float>(length);
  const int from = static_cast<int>(std::floor((0.5F - reach) * side)) - 1;
  const int to = static_cast<int>(std::ceil((0.5F + reach) * side)) + 1;
  return {std::max(from, 0), std::min(to, length)};
}
}  // namespace

std::optional<PixelRect> SharpCentre(float strength, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float streakPerReach = strength * kStreakScale * static_cast<float>(height);
  // Beyond half a side the centre's square already holds the whole picture.
  if (!(streakPerReach > 2.0F * kBlurredFromStreak)) return std::nullopt;
  const float reach = kBlurredFromStreak / streakPerReach;
  const auto [x0, x1] = Span(reach, width);
  const auto [y0, y1] = Span(reach, height);
  if (x0 == 0 && y0 == 0 && x1 == width && y1 == height) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
