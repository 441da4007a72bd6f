/*
 * Checks the tiling noise behind the clouds, both as the function CloudNoise::At and as the byte
 * tile from CloudNoise::Build. The function must repeat and vary gently, and the tile must hold
 * the same values sampled at texel centres, spread widely enough for clear and covered sky.
 */
#include "engine/render/CloudNoise.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kPeriod = static_cast<float>(CloudNoise::kPeriod);

TEST(CloudNoiseTest, RepeatsEveryPeriodSoTheTileHasNoSeams) {
  // Negative coordinates are included because a wrap that truncates toward zero, rather than
  // rounding down, would break there.
  const struct {
    float x, y;
  } points[] = {{0.0F, 0.0F}, {0.37F, 19.9F}, {7.25F, 3.5F}, {-4.1F, 12.6F}, {19.99F, -0.01F}};
  for (const auto& p : points) {
    const float here = CloudNoise::At(p.x, p.y);
    EXPECT_NEAR(CloudNoise::At(p.x + kPeriod, p.y), here, 1e-4F) << p.x << ", " << p.y;
    EXPECT_NEAR(CloudNoise::At(p.x, p.y - kPeriod), here, 1e-4F) << p.x << ", " << p.y;
    EXPECT_NEAR(CloudNoise::At(p.x - 3.0F * kPeriod, p.y + 2.0F * kPeriod), here, 1e-4F);
  }
}

TEST(CloudNoiseTest, ChangesSmoothlyAcrossOneTexel) {
  const float texel = kPeriod / static_cast<float>(CloudNoise::kSize);
  float largest = 0.0F;
  for (int i = 0; i < 2000; ++i) {
    const float x = static_cast<float>(i) * 0.0173F, y = static_cast<float>(i) * 0.0071F;
    largest = std::max(largest, std::abs(CloudNoise::At(x + texel, y) - CloudNoise::At(x, y)));
  }
  // The lower bound rules out a constant function, which would pass any smoothness limit; the
  // upper one allows about 20 of 255 grey levels between neighbouring texels.
  EXPECT_GT(largest, 0.0F);
  EXPECT_LT(largest, 0.08F);
}

TEST(CloudNoiseTest, TheTileHoldsTheValuesAtTexelCentresAndSpansClearToCloudy) {
  const std::vector<std::uint8_t> tile = CloudNoise::Build();
  ASSERT_EQ(tile.size(), static_cast<std::size_t>(CloudNoise::kSize * CloudNoise::kSize));
  const float texel = kPeriod / static_cast<float>(CloudNoise::kSize);
  const int x = 123, y = 401;
  // The tile is stored row by row. A tolerance of one whole level accepts a byte that was either
  // rounded or truncated.
  EXPECT_NEAR(tile[static_cast<std::size_t>(y * CloudNoise::kSize + x)] / 255.0F,
              CloudNoise::At((x + 0.5F) * texel, (y + 0.5F) * texel), 1.0F / 255.0F);
  // The sky shows cloud from 0.52 up, full cover from 0.78: the tile must hold clear sky, thin
  // cloud and thick cloud.
  const auto share = [&tile](int from, int to) {
    // The upper end is excluded, so the three ranges below meet without overlap. Their limits are
    // the sky's thresholds in bytes: 0.52 * 255 = 132.6 gives 133, and 0.78 * 255 = 198.9 gives
    // 199.
    return static_cast<double>(std::count_if(tile.begin(), tile.end(),
                                             [&](std::uint8_t v) { return v >= from && v < to; })) /
           static_cast<double>(tile.size());
  };
  EXPECT_GT(share(0, 133), 0.3);
  EXPECT_GT(share(133, 199), 0.1);
  EXPECT_GT(share(199, 256), 0.005);
}

}  // namespace
}  // namespace engine
