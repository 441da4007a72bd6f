#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A PNG of the given RGBA8 pixels, rows top to bottom.
inline std::string EncodePngOf(int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

// A PNG of the given size, each pixel's red byte its column.
inline std::string EncodePng(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba[(static_cast<std::size_t>(y) * width + x) * 4] = static_cast<std::uint8_t>(x);
    }
  }
  return EncodePngOf(width, height, rgba);
}

}  // namespace test
