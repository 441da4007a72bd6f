/*
 * Feeds LoadImage good, refused and damaged PNG bytes and checks the texture's size, format,
 * pixels and version afterwards. A successful load replaces all four, while a refused one fills
 * the error string and changes nothing that the tests read. The PNGs are generated in memory, so
 * no asset files are needed.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PngBytes.h"

namespace engine {
namespace {

TEST(Texture2DTest, APngGivesTheTextureItsSizeAndPixels) {
  Texture2D texture(4, 4, Texture2D::Format::Alpha8);
  // Alpha8 takes one byte per pixel: 4 x 4 = 16.
  EXPECT_EQ(texture.pixels().size(), 16U);
  std::string error;
  ASSERT_TRUE(texture.LoadImage(::test::EncodePng(3, 2), error)) << error;
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(texture.format(), Texture2D::Format::Rgba8);
  // The load also switches the format, so the count is now 3 x 2 pixels of 4 bytes.
  ASSERT_EQ(texture.pixels().size(), 24U);
  EXPECT_EQ(texture.pixels()[4], 1);  // second pixel's red
  // The first pixel's alpha; a value below 255 shows that transparency survives decoding.
  EXPECT_EQ(texture.pixels()[3], 200);
  // Starts at 0 and rises with the successful load, which lets a holder of the texture notice new
  // pixels.
  EXPECT_EQ(texture.version(), 1U);
}

// The limit is inclusive; the refusal cases below go one pixel past it on each side in turn.
TEST(Texture2DTest, TheLargestIconAllowedIsAThousandAndTwentyFourSquare) {
  Texture2D texture(4, 4, Texture2D::Format::Alpha8);
  std::string error;
  EXPECT_TRUE(texture.LoadImage(::test::EncodePng(1024, 1024), error)) << error;
  EXPECT_EQ(texture.width(), 1024);
}

TEST(Texture2DTest, RefusedInputLeavesTheTextureAsItWas) {
  const std::string valid = ::test::EncodePng(8, 8);
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // The JPEG bytes contain zeros, so their length of 11 is given explicitly; without it the string
  // would end at the first zero. The signature takes 8 bytes, so that case passes the PNG check
  // and fails later, with a different reason.
  const std::vector<Case> cases = {
      {"empty", "", "not a PNG"},
      {"text", "<html>404</html>", "not a PNG"},
      {"jpeg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11), "not a PNG"},
      {"too wide", ::test::EncodePng(1025, 1), "larger than 1024 x 1024"},
      {"too tall", ::test::EncodePng(1, 1025), "larger than 1024 x 1024"},
      {"signature only", valid.substr(0, 8), "corrupt"},
      {"cut short", valid.substr(0, valid.size() - 20), "corrupt"},
  };
  for (const Case& c : cases) {
    Texture2D texture(4, 4, Texture2D::Format::Alpha8);
    std::string error;
    EXPECT_FALSE(texture.LoadImage(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(texture.width(), 4) << c.name;
    EXPECT_EQ(texture.format(), Texture2D::Format::Alpha8) << c.name;
    // An unchanged version matters as much as unchanged pixels: a refused load must not look like
    // an update.
    EXPECT_EQ(texture.version(), 0U) << c.name;
  }
}

// Every prefix and every single flipped byte of a small PNG: decoded or refused, never a crash.
TEST(Texture2DTest, DamagedPngsNeverCrashTheDecoder) {
  const std::string valid = ::test::EncodePng(16, 16);
  // Only the closing 12-byte end chunk may go missing; any cut into the data is refused.
  constexpr std::size_t kEndChunk = 12;
  // The longest prefix tried lacks 13 bytes, one more than the end chunk, so it always cuts into
  // what comes before it.
  for (std::size_t length = 0; length < valid.size() - kEndChunk; ++length) {
    Texture2D texture(4, 4, Texture2D::Format::Alpha8);
    std::string error;
    EXPECT_FALSE(texture.LoadImage(valid.substr(0, length), error)) << length;
  }
  // Starts behind the 8-byte signature, so the damage reaches the decoder proper instead of
  // stopping at the signature check.
  for (std::size_t at = 8; at < valid.size(); ++at) {
    std::string damaged = valid;
    // XOR with a nonzero mask changes the byte whatever its value was.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    Texture2D texture(4, 4, Texture2D::Format::Alpha8);
    std::string error;
    // Either outcome is fine here, but an accepted image must have a buffer that matches its
    // reported size, or later readers would run past its end.
    if (texture.LoadImage(damaged, error)) {
      EXPECT_EQ(texture.pixels().size(), static_cast<std::size_t>(texture.width()) *
                                             static_cast<std::size_t>(texture.height()) * 4);
    }
  }
}

TEST(Texture2DTest, EveryTextureHasItsOwnId) {
  const Texture2D a(4, 4, Texture2D::Format::Alpha8);
  const Texture2D b(4, 4, Texture2D::Format::Alpha8);
  EXPECT_NE(a.id(), b.id());
}

}  // namespace
}  // namespace engine
