#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA picture made in code.
struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool repeat = true;  // tiles (materials); false clamps at the edges (sprites)
};

// A drop on the lens: its centre and radius in units of the overlay's height (the centre's x in
// units of its width), how much taller than wide it runs, and its opacity.
struct LensDrop {
  glm::vec2 centre;
  float radius;
  float stretch;
  float alpha;
};

// The built-in textures and sprites, by name:
//   materials: "white", "hazard" (yellow and black diagonal stripes), "ramp" (chevrons pointing
//   up the slope), "checker", "stripes";
//   sprites: "circle", "ring", "roundrect", "arrow_left", "arrow_right", "arrow_up",
//   "arrow_down", "pause", "flip" (a circular arrow), "gradient" (clear at the bottom to white at
//   the top), "waterdrop" (one drop on the lens), "star", "jetski1", "jetski2", "jetski3" (side
//   views of the three jet skis with their riders).
class ProceduralTextures {
 public:
  static std::optional<TextureImage> Build(std::string_view name);
  static std::span<const std::string_view> Names();
  // The mip levels below the picture, each half the one above, down to 1 x 1.
  static std::vector<TextureImage> MipChain(const TextureImage& image);
  // Where the drops of the lens overlay sit, in units of the overlay's rectangle.
  static std::span<const LensDrop> LensDrops();
};

}  // namespace engine
