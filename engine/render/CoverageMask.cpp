/*
 * Tests whether an RGBA picture carries information only in its alpha, and extracts that alpha as
 * one byte per texel.
 */
#include "engine/render/CoverageMask.h"

namespace engine {

bool IsCoverageMask(const TextureImage& image) {
  bool seeThrough = false;
  for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
    const auto texel = image.rgba.begin() + static_cast<std::ptrdiff_t>(at);
    if (texel[0] != 255 || texel[1] != 255 || texel[2] != 255) return false;
    seeThrough = seeThrough || texel[3] != 255;
  }
  // An empty or fully opaque white picture gives false, having nothing see-through.
  return seeThrough;
}

std::vector<std::uint8_t> AlphaOf(const TextureImage& image) {
  std::vector<std::uint8_t> alpha;
  alpha.reserve(image.rgba.size() / 4);
  for (std::size_t at = 3; at < image.rgba.size(); at += 4) alpha.push_back(image.rgba[at]);
  return alpha;
}

}  // namespace engine
