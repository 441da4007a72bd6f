#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(atlas.pixelSize, 24);
  EXPECT_GT(atlas.ascent, 15.0F);
  EXPECT_GT(atlas.lineHeight, atlas.ascent);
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

TEST_F(FontAtlasTest, SizesAreMadeOnceAndScale) {
  const FontAtlas& small = font_->Atlas(12);
  const FontAtlas& large = font_->Atlas(48);
  EXPECT_EQ(&font_->Atlas(12), &small);
  EXPECT_NEAR(large.Advance(U'W') / small.Advance(U'W'), 4.0F, 0.3F);
  EXPECT_EQ(&font_->Atlas(1000), &font_->Atlas(160));
}

TEST(FontLoadTest, AMissingFileIsAnErrorNotACrash) {
  LogCapture capture;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Font: cannot load /nonexistent/font.ttf"));
}

}  // namespace
}  // namespace engine
