#include "engine/render/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::uint8_t AlphaAt(const TextureImage& image, int x, int y) {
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
  EXPECT_EQ(yellow + black, total);
  EXPECT_NEAR(yellow, total / 2, total / 10);
}

}  // namespace
}  // namespace engine
