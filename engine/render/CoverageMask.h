#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ProceduralTextures.h"

namespace engine {

// Whether a picture is white wherever it shows and see-through somewhere: a sprite's coverage,
// which the GPU can keep at a byte a texel (its alpha) and read back as the same white. Its mip
// levels are white too.
bool IsCoverageMask(const TextureImage& image);
// The alpha of each texel, in order.
std::vector<std::uint8_t> AlphaOf(const TextureImage& image);

}  // namespace engine
