#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// RGBA8 pictures to and from PNG files (screenshots, and reading them back in checks).
class PngFile {
 public:
  // Rows top to bottom. False (logged) when the file cannot be written.
  static bool Write(const std::filesystem::path& file, int width, int height,
                    const std::vector<std::uint8_t>& rgba);
  // False when the file is missing or not a PNG; the picture comes out as RGBA8, top row first.
  static bool Read(const std::filesystem::path& file, int& width, int& height,
                   std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
