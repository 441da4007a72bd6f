#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/MeshData.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

// Options for the renderer; the defaults suit the desktop build.
struct RendererOptions {
  std::filesystem::path regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // The folder of linked programs kept between runs; empty, the programs compile every run.
  std::filesystem::path programCache;
};

// What the renderer draws with, made on the CPU alone: both font faces with every tier, each
// built-in texture with its mip levels, every library mesh and the sky's clouds. Building it needs
// no GL context and touches no shared state, so a desktop run makes it on a worker while the window
// opens. The renderer uploads it and lets the pixels and vertices go.
struct RenderAssets {
  std::unique_ptr<Font> regular;  // nullptr (logged) when the font cannot be read
  std::unique_ptr<Font> bold;     // likewise; texts then use the regular face
  // Each built-in texture by name: the picture, then its mip levels down to 1 x 1.
  std::map<std::string, std::vector<TextureImage>, std::less<>> textures;
  // A library mesh as it goes to the GPU: equal corners stored once, and for a detailed mesh
  // stand-ins: a middle one for where it is drawn a few dozen pixels across (a crowd of jet skis
  // in the middle distance), a coarse one for a few pixels and a speck for barely more than one.
  struct Mesh {
    MeshData detailed;
    std::optional<MeshData> middle;
    std::optional<MeshData> coarse;
    std::optional<MeshData> speck;
  };
  std::map<std::string, Mesh, std::less<>> meshes;  // by library name
  std::vector<std::uint8_t> clouds;                 // the sky's CloudNoise picture

  static std::unique_ptr<RenderAssets> Build(const RendererOptions& options);
};

}  // namespace engine
