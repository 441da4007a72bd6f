/*
 * Checks that coverage bytes packed by PackedCoverage come back from Unpack unchanged, that blank
 * and full areas shrink to under a twentieth, and that Release empties the object. Two small
 * helpers build the pixel rows out of runs, so a case reads as a list of run lengths. The lengths
 * are chosen around 255 and 127, where a run has to be carried on in a further count.
 */
#include "engine/render/PackedCoverage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> Repeat(std::size_t count, std::uint8_t value) {
  return std::vector<std::uint8_t>(count, value);
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

TEST(PackedCoverageTest, UnpacksToThePixelsItWasMadeFrom) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> pixels;
  };
  // Each row aims at one boundary: 700 blanks need more than one count, exactly 255 must not spill
  // into an extra pixel, and 127 stored bytes followed by full ones must switch kind at the right
  // place.
  const Case cases[] = {
      {"nothing", {}},
      {"one blank", {0}},
      {"one inked", {200}},
      {"blank runs longer than a count holds", Join({Repeat(700, 0), {7}, Repeat(256, 0)})},
      {"inked runs longer than a count holds", Join({{0, 0}, Repeat(600, 255), {0}})},
      {"alternating", {1, 0, 2, 0, 0, 3, 0, 0, 0, 255}},
      {"a run of exactly one count", Join({Repeat(255, 0), Repeat(255, 9), Repeat(255, 0)})},
      {"full runs longer than a count holds", Join({{0, 30}, Repeat(600, 255), {30}})},
      {"full at the very start and end", Join({Repeat(3, 255), Repeat(5, 0), Repeat(2, 255)})},
      {"lone full pixels among stored ones", {9, 255, 9, 255, 0, 255, 0, 0, 255}},
      {"stored runs longer than the stored count holds", Join({Repeat(300, 77), Repeat(4, 255)})},
      {"full right after a stored run at its longest", Join({Repeat(127, 5), Repeat(9, 255)})},
  };
  for (const Case& c : cases) {
    const PackedCoverage packed(c.pixels);
    EXPECT_EQ(packed.pixelCount(), c.pixels.size()) << c.name;
    EXPECT_EQ(packed.Unpack(), c.pixels) << c.name;
  }
}

TEST(PackedCoverageTest, MostlyBlankPixelsTakeFarLessRoom) {
  std::vector<std::uint8_t> pixels(256 * 256, 0);
  for (std::size_t row = 0; row < 256; row += 16)
    for (std::size_t x = 0; x < 40; ++x) pixels[row * 256 + x] = 128;
  const PackedCoverage packed(pixels);
  // 16 rows of 40 inked pixels make 640 of 65536, and the limit is 65536 / 20 = 3276 bytes. Size
  // alone would not prove much, so the pixels are unpacked as well.
  EXPECT_LT(packed.packedBytes(), pixels.size() / 20);
  EXPECT_EQ(packed.Unpack(), pixels);
}

// A big glyph's rows: a blank margin, an edge ramp, a full inside, a ramp back down.
TEST(PackedCoverageTest, FullInsidesOfBigGlyphsTakeFarLessRoom) {
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < 64; ++row) {
    pixels.insert(pixels.end(), 40, 0);
    pixels.insert(pixels.end(), {60, 200});
    pixels.insert(pixels.end(), 150, 255);
    pixels.insert(pixels.end(), {200, 60});
    pixels.insert(pixels.end(), 60, 0);
  }
  const PackedCoverage packed(pixels);
  // A row is 40 + 2 + 150 + 2 + 60 = 254 pixels, so 64 rows make 16256 and the limit is 812 bytes,
  // about 12 a row. That is out of reach if the 150 full pixels are stored one by one.
  EXPECT_LT(packed.packedBytes(), pixels.size() / 20);
  EXPECT_EQ(packed.Unpack(), pixels);
}

TEST(PackedCoverageTest, ReleaseLetsThePixelsGo) {
  PackedCoverage packed(Repeat(100, 3));
  EXPECT_FALSE(packed.empty());
  packed.Release();
  EXPECT_TRUE(packed.empty());
  EXPECT_EQ(packed.packedBytes(), 0U);
  EXPECT_TRUE(packed.Unpack().empty());
}

}  // namespace
}  // namespace engine
