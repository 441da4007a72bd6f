#include "engine/render/RenderAssets.h"

#include <future>

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/render/CloudNoise.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {
// The regular face draws only small text (the painter turns to bold from 22 canvas units), so
// its tiers stop where that text ends on a window two and a half times the reference canvas.
constexpr int kRegularLargestTier = 56;
// Meshes of more triangles than this get a coarse stand-in for their distant draws.
constexpr std::size_t kCoarseFrom = 500;
// Grid cells along the mesh's diagonal; the renderer switches where a cell is under a pixel.
constexpr float kMiddleCellsAcross = 80.0F;
constexpr float kCoarseCellsAcross = 40.0F;
constexpr float kSpeckCellsAcross = 10.0F;

RenderAssets::Mesh ForTheGpu(const MeshData& built) {
  RenderAssets::Mesh mesh{SharedVertices(built), std::nullopt, std::nullopt, std::nullopt};
  if (built.indices.size() / 3 > kCoarseFrom) {
    const float diagonal = glm::length(built.boundsMax - built.boundsMin);
    mesh.middle = Simplified(built, diagonal / kMiddleCellsAcross);
    mesh.coarse = Simplified(built, diagonal / kCoarseCellsAcross);
    // From the coarse one: the same speck, for a third of the start-up's work.
    mesh.speck = Simplified(*mesh.coarse, diagonal / kSpeckCellsAcross);
  }
  return mesh;
}
}  // namespace

std::unique_ptr<RenderAssets> RenderAssets::Build(const RendererOptions& options) {
  // Rasterising a face's tiers, or the clouds, takes longer than the rest together: each goes on
  // a thread of its own beside the textures and meshes.
  std::future<std::unique_ptr<Font>> regular =
      std::async(kBesideLaunch, Font::Load, options.regularFont, kRegularLargestTier);
  std::future<std::unique_ptr<Font>> bold =
      std::async(kBesideLaunch, Font::Load, options.boldFont, Font::kLargestTier);
  std::future<std::vector<std::uint8_t>> clouds = std::async(kBesideLaunch, CloudNoise::Build);
  auto assets = std::make_unique<RenderAssets>();
  for (std::string_view name : MeshLibrary::Names()) {
    if (const std::optional<MeshData> mesh = MeshLibrary::Build(name))
      assets->meshes.emplace(std::string(name), ForTheGpu(*mesh));
  }
  for (std::string_view name : ProceduralTextures::Names()) {
    std::optional<TextureImage> image = ProceduralTextures::Build(name);
    if (!image) continue;
    std::vector<TextureImage> levels = ProceduralTextures::MipChain(*image);
    levels.insert(levels.begin(), std::move(*image));
    assets->textures.emplace(std::string(name), std::move(levels));
  }
  assets->clouds = clouds.get();
  assets->regular = regular.get();
  assets->bold = bold.get();
  if (!assets->bold) Log::Warning("Renderer: bold font missing; texts use the regular face");
  return assets;
}

}  // namespace engine
