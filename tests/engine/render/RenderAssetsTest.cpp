#include "engine/render/RenderAssets.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/CloudNoise.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {

// Tiers the faces lack draw from their largest, so comparing the whole ladder covers them too.
bool SameFaces(Font& a, Font& b) {
  for (const int tier : Font::Tiers()) {
    const FontAtlas& x = a.Atlas(static_cast<float>(tier));
    const FontAtlas& y = b.Atlas(static_cast<float>(tier));
    if (x.coverage != y.coverage || x.Advance(U'W') != y.Advance(U'W')) return false;
  }
  return true;
}

TEST(RenderAssetsTest, EveryTextureComesWithItsMipLevelsDownToOneTexel) {
  const std::unique_ptr<RenderAssets> assets = RenderAssets::Build({});
  ASSERT_EQ(assets->textures.size(), ProceduralTextures::Names().size());
  for (std::string_view name : ProceduralTextures::Names()) {
    SCOPED_TRACE(std::string(name));
    const auto it = assets->textures.find(name);
    ASSERT_NE(it, assets->textures.end());
    const std::vector<TextureImage>& levels = it->second;
    EXPECT_EQ(levels.front().rgba, ProceduralTextures::Build(name)->rgba);
    // MipChain returns only the levels below the picture it is given, hence the one added for the
    // full-size level.
    EXPECT_EQ(levels.size(), ProceduralTextures::MipChain(levels.front()).size() + 1);
    EXPECT_EQ(levels.back().width * levels.back().height, 1);
  }
}

TEST(RenderAssetsTest, EveryLibraryMeshIsBuiltWholeAndOnlyDetailedOnesGetAStandIn) {
  const std::unique_ptr<RenderAssets> assets = RenderAssets::Build({});
  ASSERT_EQ(assets->meshes.size(), MeshLibrary::Names().size());
  int standIns = 0;
  for (std::string_view name : MeshLibrary::Names()) {
    SCOPED_TRACE(std::string(name));
    const auto it = assets->meshes.find(name);
    ASSERT_NE(it, assets->meshes.end());
    const MeshData built = MeshLibrary::Build(name).value();
    const MeshData& detailed = it->second.detailed;
    // The detailed mesh is kept as SharedVertices leaves it, so the fresh build goes through the
    // same step before the indices are compared.
    EXPECT_EQ(detailed.indices, SharedVertices(built).indices);
    EXPECT_EQ(detailed.glowStart, built.glowStart);
    const std::optional<MeshData>& middle = it->second.middle;
    const std::optional<MeshData>& coarse = it->second.coarse;
    EXPECT_EQ(coarse.has_value(), built.indices.size() / 3 > 500);
    EXPECT_EQ(middle.has_value(), coarse.has_value());
    if (!coarse || !middle) continue;
    ++standIns;
    // Neighbouring levels may be equal in size, but coarse must have fewer indices than the full
    // mesh, or it would save nothing.
    EXPECT_LE(middle->indices.size(), built.indices.size());
    EXPECT_LE(coarse->indices.size(), middle->indices.size());
    EXPECT_LT(coarse->indices.size(), built.indices.size());
    EXPECT_EQ(middle->boundsMin, built.boundsMin);
    EXPECT_EQ(coarse->boundsMin, built.boundsMin);
    const std::optional<MeshData>& speck = it->second.speck;
    ASSERT_TRUE(speck.has_value());
    EXPECT_LE(speck->indices.size(), coarse->indices.size());
    EXPECT_EQ(speck->boundsMax, built.boundsMax);
  }
  EXPECT_GT(standIns, 0) << "the jet skis at least are detailed";
}

// The desktop run builds on worker threads: the result must not depend on which, or on what
// else is building at the same time.
TEST(RenderAssetsTest, BuildsAtTheSameTimeOnTwoThreadsGiveTheSameAssets) {
  // The async policy forces a thread for each build; the default one may defer both until get(),
  // and they would then run one after the other.
  auto first = std::async(std::launch::async, [] { return RenderAssets::Build({}); });
  auto second = std::async(std::launch::async, [] { return RenderAssets::Build({}); });
  const std::unique_ptr<RenderAssets> a = first.get(), b = second.get();
  // Skipping here leaves the whole test, so without the fonts the clouds and textures are not
  // compared either.
  if (!a->regular || !a->bold) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  ASSERT_TRUE(b->regular && b->bold);
  EXPECT_TRUE(SameFaces(*a->regular, *b->regular));
  EXPECT_TRUE(SameFaces(*a->bold, *b->bold));
  // Shows that SameFaces can tell two faces apart; otherwise the two checks above would prove
  // nothing.
  EXPECT_FALSE(SameFaces(*a->regular, *a->bold));
  EXPECT_EQ(a->clouds.size(), static_cast<std::size_t>(CloudNoise::kSize * CloudNoise::kSize));
  EXPECT_EQ(a->clouds, b->clouds);
  for (const auto& [name, levels] : a->textures) {
    // This must stop the test on a mismatch, since the loop below indexes b's levels by a's count.
    ASSERT_EQ(levels.size(), b->textures.at(name).size()) << name;
    for (std::size_t i = 0; i < levels.size(); ++i)
      EXPECT_EQ(levels[i].rgba, b->textures.at(name)[i].rgba) << name << " level " << i;
  }
}

TEST(RenderAssetsTest, AMissingBoldFaceIsWarnedAndLeftOut) {
  LogCapture capture;
  RendererOptions options;
  options.boldFont = "/nonexistent/bold.ttf";
  const std::unique_ptr<RenderAssets> assets = RenderAssets::Build(options);
  // Build still returns assets, with bold left null, so whoever draws bold text has to check the
  // pointer first.
  EXPECT_EQ(assets->bold, nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Font: cannot load /nonexistent/bold.ttf"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Renderer: bold font missing; texts use the regular face"));
  EXPECT_FALSE(assets->textures.empty());
}

}  // namespace
}  // namespace engine
