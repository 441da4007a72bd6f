/*
 * Moves RGBA8 pictures through libpng's simplified png_image interface, to and from files or out
 * of memory. Both readers work in two stages: the begin call parses the header, then the finish
 * call converts the pixels into a buffer sized from it.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include "engine/core/Log.h"

namespace engine {

bool PngFile::Write(const std::filesystem::path& file, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
  // The writer gets no buffer length and trusts width and height, so the size must match exactly:
  // 2 x 2 needs 16 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error("Screenshot: no picture to write to " + file.string());
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
    Log::Error("Screenshot: cannot write " + file.string() + ": " + image.message);
    return false;
  }
  return true;
}

bool PngFile::Read(const std::filesystem::path& file, int& width, int& height,
                   std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return false;
  // The begin call fills in the file's own format; replacing it asks for conversion to RGBA, and
  // must come before PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGBA;
  rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

bool PngFile::Decode(std::string_view bytes, int maxSide, TextureImage& picture,
                     std::string& error) {
  // Checking the signature first separates "not a PNG" from "corrupt" in the error text.
  constexpr std::size_t kSignature = 8;
  if (bytes.size() < kSignature ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignature) != 0) {
    error = "not a PNG image";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = std::string("corrupt PNG image: ") + image.message;
    return false;
  }
  // The header alone can claim a huge size, so the limit is tested before the pixel buffer is
  // allocated.
  const auto side = static_cast<png_uint_32>(maxSide);
  if (image.width > side || image.height > side) {
    error = "PNG image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " is larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
    // The begin call's read state is still held here, as finish has not run.
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    error = std::string("corrupt PNG image: ") + image.message;
    png_image_free(&image);
    return false;
  }
  // The picture is filled in after decoding succeeds, so a failure leaves the caller's as it was.
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba = std::move(rgba);
  picture.repeat = false;
  return true;
}

}  // namespace engine
