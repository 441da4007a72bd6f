#pragma once

#include <cstdint>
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

// The built-in textures and sprites, by name:
//   materials: "white", "hazard" (yellow and black diagonal stripes), "ramp" (chevrons pointing
//   up the slope), "checker", "stripes";
//   sprites: "circle", "ring", "roundrect", "arrow_left", "arrow_right", "arrow_up",
//   "arrow_down", "pause", "flip" (a circular arrow), "gradient" (clear at the bottom to white at
//   the top), "waterdrops" (drops on the lens, to lay over the whole screen), "star".
class ProceduralTextures {
 public:
  static std::optional<TextureImage> Build(std::string_view name);
  static std::span<const std::string_view> Names();
};

}  // namespace engine
