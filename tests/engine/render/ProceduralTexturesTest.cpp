/*
 * Checks the textures that ProceduralTextures builds by name, the mip levels made from them and
 * the layout of the lens drops. Pictures are tested by sampling texels or counting colours rather
 * than against stored images, so the drawing may change as long as these properties hold. Tiling,
 * opacity, cut-out corners and stripe balance are each read from the RGBA bytes, four to a texel,
 * row after row.
 */
#include "engine/render/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::uint8_t AlphaAt(const TextureImage& image, int x, int y) {
  // In a picture 4 wide, texel (1, 2) starts at (2 * 4 + 1) * 4 = 36 and its alpha is byte 39.
  // Nothing checks the range, so x and y must lie inside the picture.
  return image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)];
}

TEST(ProceduralTexturesTest, EveryNameBuildsAFullPicture) {
  for (std::string_view name : ProceduralTextures::Names()) {
    SCOPED_TRACE(std::string(name));
    const auto image = ProceduralTextures::Build(name);
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(image->width, 0);
    EXPECT_GT(image->height, 0);
    EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
  }
  // An unknown name gives an empty result instead of a substitute picture.
  EXPECT_FALSE(ProceduralTextures::Build("rt:MiniMap").has_value());
  EXPECT_FALSE(ProceduralTextures::Build("nonsense").has_value());
}

TEST(ProceduralTexturesTest, MaterialsTileAndAreOpaqueWhileSpritesAreCutOut) {
  const auto hazard = ProceduralTextures::Build("hazard");
  EXPECT_TRUE(hazard->repeat);
  for (int y = 0; y < hazard->height; y += 7) EXPECT_EQ(AlphaAt(*hazard, 3, y), 255);

  const auto circle = ProceduralTextures::Build("circle");
  EXPECT_FALSE(circle->repeat);
  EXPECT_EQ(AlphaAt(*circle, 0, 0), 0);
  EXPECT_EQ(AlphaAt(*circle, circle->width / 2, circle->height / 2), 255);
}

TEST(ProceduralTexturesTest, TheThreeJetSkiIconsAreCutOutAndTellApart) {
  std::vector<TextureImage> icons;
  for (const char* name : {"jetski1", "jetski2", "jetski3"}) {
    SCOPED_TRACE(name);
    const auto icon = ProceduralTextures::Build(name);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(AlphaAt(*icon, 0, icon->height - 1), 0) << "clear around the jet ski";
    EXPECT_EQ(AlphaAt(*icon, icon->width / 2, icon->height / 4), 255) << "solid hull";
    icons.push_back(*icon);
  }
  // All three pairs are compared, because the first differing from the second and the second from
  // the third would still let the first equal the third.
  EXPECT_NE(icons[0].rgba, icons[1].rgba);
  EXPECT_NE(icons[1].rgba, icons[2].rgba);
  EXPECT_NE(icons[0].rgba, icons[2].rgba);
}

TEST(ProceduralTexturesTest, HazardStripesAreYellowAndBlack) {
  const auto hazard = ProceduralTextures::Build("hazard");
  int yellow = 0, black = 0;
  for (std::size_t i = 0; i < hazard->rgba.size(); i += 4) {
    const bool isYellow =
        hazard->rgba[i] > 200 && hazard->rgba[i + 1] > 150 && hazard->rgba[i + 2] < 60;
    const bool isBlack =
        hazard->rgba[i] < 40 && hazard->rgba[i + 1] < 40 && hazard->rgba[i + 2] < 40;
    yellow += isYellow ? 1 : 0;
    black += isBlack ? 1 : 0;
  }
  const int total = hazard->width * hazard->height;
  // The two colour ranges cannot overlap, so this sum means that no texel is a blend at a stripe's
  // edge. The next check allows yellow to stray from half by a tenth of the whole.
  EXPECT_EQ(yellow + black, total);
  EXPECT_NEAR(yellow, total / 2, total / 10);
}

TEST(ProceduralTexturesTest, MipLevelsHalveDownToOneTexelAndAverage) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> levels;
  };
  // Each side halves, rounding down but never below 1, until both are 1: 8 x 2 goes to 4 x 1, 2 x
  // 1 and 1 x 1. The picture itself is not part of the chain, so 1 x 1 yields no levels.
  const Case cases[] = {
      {4, 4, {{2, 2}, {1, 1}}}, {8, 2, {{4, 1}, {2, 1}, {1, 1}}}, {3, 1, {{1, 1}}}, {1, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TextureImage image{c.width, c.height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(c.width * c.height * 4))};
    // A checker of black and white texels, opaque.
    for (int i = 0; i < c.width * c.height; ++i) {
      // Column plus row being even makes a texel white, so neighbours differ along both axes.
      const bool white = ((i % c.width) + (i / c.width)) % 2 == 0;
      for (int k = 0; k < 3; ++k) image.rgba[static_cast<std::size_t>(i * 4 + k)] = white ? 255 : 0;
      image.rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    const std::vector<TextureImage> mips = ProceduralTextures::MipChain(image);
    // The sizes must agree before the loop indexes c.levels with positions from mips.
    ASSERT_EQ(mips.size(), c.levels.size());
    for (std::size_t i = 0; i < mips.size(); ++i) {
      EXPECT_EQ(mips[i].width, c.levels[i].first);
      EXPECT_EQ(mips[i].height, c.levels[i].second);
      ASSERT_EQ(mips[i].rgba.size(), static_cast<std::size_t>(mips[i].width * mips[i].height * 4));
      EXPECT_EQ(mips[i].rgba[3], 255) << "opaque stays opaque";
    }
  }
  // The checker's first level is an even grey: the fine pattern is filtered, not aliased.
  TextureImage checker{2, 2, {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}};
  const std::vector<TextureImage> mips = ProceduralTextures::MipChain(checker);
  ASSERT_EQ(mips.size(), 1U);
  // (255 + 0 + 0 + 255) / 4 is 127.5, which must round up; cutting it off would give 127.
  EXPECT_EQ(mips[0].rgba[0], 128);
}

TEST(ProceduralTexturesTest, LensDropsSitAroundTheEdgesOfTheOverlay) {
  const auto drops = ProceduralTextures::LensDrops();
  // Without this lower limit an empty list would pass the loop below unchecked.
  ASSERT_GT(drops.size(), 20U);
  for (const LensDrop& drop : drops) {
    EXPECT_GE(drop.centre.x, 0.0F);
    EXPECT_LE(drop.centre.x, 1.0F);
    EXPECT_GE(drop.centre.y, 0.0F);
    EXPECT_LE(drop.centre.y, 1.0F);
    EXPECT_GT(drop.alpha, 0.0F);
    EXPECT_LE(drop.alpha, 1.0F);
    EXPECT_LT(drop.radius, 0.05F) << "small quads, not a screen-sized picture";
    // Sideways offsets count 1.6 times. A drop at (0.6, 0.5) is 0.16 from the centre and too near,
    // while one at (0.5, 0.7) is 0.2 away and passes.
    const float fromCentre =
        glm::length(glm::vec2((drop.centre.x - 0.5F) * 1.6F, drop.centre.y - 0.5F));
    EXPECT_GT(fromCentre, 0.19F) << "the centre of the view stays clear";
  }
  const auto drop = ProceduralTextures::Build("waterdrop");
  ASSERT_TRUE(drop.has_value());
  EXPECT_EQ(AlphaAt(*drop, 0, 0), 0) << "clear outside the drop";
  EXPECT_GT(AlphaAt(*drop, drop->width / 2, drop->height / 2), 0);
  // The middle must be drawn, yet at less than half of full alpha.
  EXPECT_LT(AlphaAt(*drop, drop->width / 2, drop->height / 2), 128) << "see-through in the middle";
}

}  // namespace
}  // namespace engine
