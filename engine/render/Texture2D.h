#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A texture made at run time (downloaded icons), drawn through an Image. The renderer uploads
// it again whenever its version changes.
class Texture2D {
 public:
  enum class Format { Alpha8, Rgba8 };
  // Icons larger than this on either side are refused.
  static constexpr int kMaxSide = 1024;

  // Blank pixels of the given size and format.
  Texture2D(int width, int height, Format format);

  // Takes the size and pixels of a PNG image (as RGBA8). False with the reason in error, the
  // texture unchanged, for anything else or for a picture above kMaxSide.
  bool LoadImage(std::string_view png, std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  // Rows top to bottom, one byte per pixel for Alpha8, four for Rgba8.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Unique per texture for the life of the process.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  Format format_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t id_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
