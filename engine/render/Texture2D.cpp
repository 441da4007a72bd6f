/*
 * Holds CPU-side pixels under an id given at construction; LoadImage swaps in a decoded picture
 * and raises the version.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/PngFile.h"

namespace engine {
namespace {
// Starts at 1, so the first texture does not get id 0.
std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}
std::size_t BytesPerPixel(Texture2D::Format format) {
  return format == Texture2D::Format::Alpha8 ? 1 : 4;
}
}  // namespace

Texture2D::Texture2D(int width, int height, Format format)
    : width_(width),
      height_(height),
      format_(format),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
              BytesPerPixel(format)),
      id_(NextId()) {}

bool Texture2D::LoadImage(std::string_view png, std::string& error) {
  TextureImage picture;
  // Decoding goes to a local picture, so a failure returns before any member is touched.
  if (!PngFile::Decode(png, kMaxSide, picture, error)) return false;
  width_ = picture.width;
  height_ = picture.height;
  format_ = Format::Rgba8;
  pixels_ = std::move(picture.rgba);
  ++version_;
  return true;
}

}  // namespace engine
