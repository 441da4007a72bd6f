/*
 * Checks which pictures count as coverage masks, white throughout with their shape held in alpha,
 * and how that alpha is pulled out. Hand-made rows of texels pin the rule, and the built-in
 * pictures show that it sorts real sprites as expected.
 */
#include "engine/render/CoverageMask.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Wraps the bytes as a picture one texel high, four bytes to a texel: 12 bytes make it 3 wide, and
// none make it 0 wide. The count is taken before rgba is moved from.
TextureImage Picture(std::vector<std::uint8_t> rgba) {
  const int texels = static_cast<int>(rgba.size() / 4);
  return TextureImage{texels, 1, std::move(rgba)};
}

TEST(CoverageMaskTest, OnlyWhitePicturesWithSomeSeeThroughAreMasks) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> rgba;
    bool mask;
  };
  // One channel at 254 is enough to disqualify a picture, and so is colour under a fully clear
  // texel, though it would not be seen. Opaque white and the empty picture fail for having nothing
  // see-through.
  const Case cases[] = {
      {"white coverage", {255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255}, true},
      {"clear all over", {255, 255, 255, 0, 255, 255, 255, 0}, true},
      {"opaque white", {255, 255, 255, 255, 255, 255, 255, 255}, false},
      {"one grey texel", {255, 255, 255, 0, 254, 255, 255, 128}, false},
      {"a clear texel of colour", {255, 255, 255, 10, 255, 255, 0, 0}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCoverageMask(Picture(c.rgba)), c.mask) << c.name;
}

TEST(CoverageMaskTest, TheAlphaComesInTexelOrder) {
  // The middle texel is coloured on purpose: AlphaOf takes the fourth byte of each texel whether
  // or not the picture is a mask.
  const TextureImage image = Picture({255, 255, 255, 0, 1, 2, 3, 77, 255, 255, 255, 255});
  EXPECT_EQ(AlphaOf(image), (std::vector<std::uint8_t>{0, 77, 255}));
  EXPECT_TRUE(AlphaOf(Picture({})).empty());
}

// The built-in sprites drawn as white shapes are masks, down to their last mip level; the
// coloured pictures and the plain white texture stay as they are.
TEST(CoverageMaskTest, WhiteSpritesAreMasksAndColouredPicturesAreNot) {
  for (const char* name : {"circle", "ring", "arrow_up", "star", "gradient"}) {
    const std::optional<TextureImage> image = ProceduralTextures::Build(name);
    ASSERT_TRUE(image) << name;
    EXPECT_TRUE(IsCoverageMask(*image)) << name;
    for (const TextureImage& mip : ProceduralTextures::MipChain(*image)) {
      EXPECT_TRUE(IsCoverageMask(mip)) << name << " at " << mip.width << " x " << mip.height;
    }
  }
  for (const char* name : {"white", "hazard", "waterdrop", "jetski1"}) {
    const std::optional<TextureImage> image = ProceduralTextures::Build(name);
    ASSERT_TRUE(image) << name;
    EXPECT_FALSE(IsCoverageMask(*image)) << name;
  }
}

}  // namespace
}  // namespace engine
