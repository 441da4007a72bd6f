#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = Font::Load(kFont);
    if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  std::unique_ptr<Font> font_;
};

TEST_F(FontAtlasTest, AtlasHoldsTheGlyphsTheGameWrites) {
  const FontAtlas& atlas = font_->Atlas(24);
  EXPECT_GE(atlas.pixelSize, 24);
  EXPECT_GT(atlas.ascent, 15.0F);
  EXPECT_GT(atlas.lineHeight, atlas.ascent);
  const std::vector<std::uint8_t> pixels = atlas.coverage.Unpack();
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(atlas.width * atlas.height));
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 255; }));
  // Largely blank, so it waits for its upload in well under a byte a pixel.
  EXPECT_LT(atlas.coverage.packedBytes(), pixels.size() * 2 / 3);
  for (char32_t c : {U'A', U'0', U'/', U'!', U'\u00E9', U'\u20AC', U'\u2026'}) {
    const Glyph& glyph = atlas.Find(c);
    EXPECT_GT(glyph.advance, 0.0F);
    EXPECT_GT(glyph.quadMax.y, glyph.quadMin.y);
    EXPECT_GE(glyph.uvMin.x, 0.0F);
    EXPECT_LE(glyph.uvMax.x, 1.0F);
  }
  const Glyph& space = atlas.Find(U' ');
  EXPECT_LT(space.quadMax.x - space.quadMin.x, 1.0F);  // blank, but it advances
  EXPECT_GT(atlas.Advance(U' '), 0.0F);
  // Something the atlas lacks falls back to the question mark.
  EXPECT_FLOAT_EQ(atlas.Advance(U'\U0001F3C4'), atlas.Advance(U'?'));
}

TEST_F(FontAtlasTest, EachSizeDrawsFromTheSmallestTierAtOrAboveIt) {
  const std::span<const int> tiers = Font::Tiers();
  ASSERT_TRUE(std::is_sorted(tiers.begin(), tiers.end()));
  const auto first = static_cast<float>(tiers.front());
  const auto last = static_cast<float>(tiers.back());
  struct Case {
    float size;
    int tier;
  };
  const Case cases[] = {{0.0F, tiers.front()},    {first, tiers.front()},
                        {first + 0.5F, tiers[1]}, {static_cast<float>(tiers[3]) - 1.0F, tiers[3]},
                        {last, tiers.back()},     {1000.0F, tiers.back()}};
  for (const Case& c : cases) EXPECT_EQ(font_->Atlas(c.size).pixelSize, c.tier) << c.size;
  EXPECT_EQ(&font_->Atlas(first + 0.5F), &font_->Atlas(static_cast<float>(tiers[1])));
}

TEST_F(FontAtlasTest, AFaceCappedBelowTheLadderDrawsBiggerTextFromItsLargestTier) {
  const std::span<const int> tiers = Font::Tiers();
  const std::unique_ptr<Font> capped = Font::Load(kFont, tiers[2] + 1);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->Atlas(static_cast<float>(tiers[1])).pixelSize, tiers[1]);
  EXPECT_EQ(capped->Atlas(static_cast<float>(tiers[3])).pixelSize, tiers[2]);
  EXPECT_EQ(capped->Atlas(1000.0F).pixelSize, tiers[2]);
  // A cap under the smallest tier still leaves one to draw from.
  EXPECT_EQ(Font::Load(kFont, 1)->Atlas(50.0F).pixelSize, tiers.front());
}

// Scaling a tier by size / tier gives that size's own layout only if metrics are proportional.
TEST_F(FontAtlasTest, EveryTierHasTheSameMetricsPerPixel) {
  const FontAtlas& small = font_->Atlas(static_cast<float>(Font::Tiers().front()));
  const auto perPixel = [](const FontAtlas& atlas, float value) {
    return value / static_cast<float>(atlas.pixelSize);
  };
  for (const int tier : Font::Tiers()) {
    const FontAtlas& atlas = font_->Atlas(static_cast<float>(tier));
    EXPECT_EQ(atlas.pixelSize, tier);
    for (char32_t c : {U'W', U'i', U' ', U'\u2026'}) {
      EXPECT_NEAR(perPixel(atlas, atlas.Advance(c)), perPixel(small, small.Advance(c)), 1e-4F)
          << tier;
    }
    EXPECT_NEAR(perPixel(atlas, atlas.lineHeight), perPixel(small, small.lineHeight), 1e-4F);
    EXPECT_NEAR(perPixel(atlas, atlas.ascent), perPixel(small, small.ascent), 1e-4F);
    EXPECT_NEAR(perPixel(atlas, atlas.descent), perPixel(small, small.descent), 1e-4F);
  }
}

// The texture costs a byte a texel, so no tier keeps blank rows under its lowest glyph; every
// glyph still lies inside the atlas.
TEST_F(FontAtlasTest, EveryTierEndsAtItsLowestGlyph) {
  for (const int tier : Font::Tiers()) {
    const FontAtlas& atlas = font_->Atlas(static_cast<float>(tier));
    float lowest = 0.0F;  // v of the lowest glyph edge; v grows downward
    std::vector<char32_t> codes = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                   0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605};
    for (char32_t c = 32; c <= 255; ++c) codes.push_back(c);
    for (const char32_t c : codes) {
      const Glyph& glyph = atlas.Find(c);
      EXPECT_LE(glyph.uvMin.y, 1.0F) << tier;
      lowest = std::max(lowest, glyph.uvMin.y);
    }
    EXPECT_EQ(atlas.coverage.pixelCount(), static_cast<std::size_t>(atlas.width * atlas.height));
    EXPECT_LE(static_cast<float>(atlas.height) * (1.0F - lowest), 2.01F) << tier;
  }
}

TEST(FontLoadTest, AMissingFileIsAnErrorNotACrash) {
  LogCapture capture;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Font: cannot load /nonexistent/font.ttf"));
}

}  // namespace
}  // namespace engine
