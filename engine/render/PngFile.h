#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ProceduralTextures.h"

namespace engine {

// RGBA8 pictures to and from PNG files (screenshots, reading them back in checks, and
// downloaded icons).
class PngFile {
 public:
  // Rows top to bottom. False (logged) when the file cannot be written.
  static bool Write(const std::filesystem::path& file, int width, int height,
                    const std::vector<std::uint8_t>& rgba);
  // False when the file is missing or not a PNG; the picture comes out as RGBA8, top row first.
  static bool Read(const std::filesystem::path& file, int& width, int& height,
                   std::vector<std::uint8_t>& rgba);
  // Decodes PNG bytes from an untrusted source into RGBA8, top row first. Refuses anything
  // that is not a PNG, and pictures wider or taller than maxSide before any pixel is read.
  // False with the reason in error.
  static bool Decode(std::string_view bytes, int maxSide, TextureImage& picture,
                     std::string& error);
};

}  // namespace engine
