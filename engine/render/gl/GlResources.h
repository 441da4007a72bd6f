#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
class Texture2D;
class FontAtlas;
}  // namespace engine

namespace engine::gl {

// A mesh uploaded to the GPU.
struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLenum indexType = GL_UNSIGNED_INT;
  GLsizei litCount = 0;   // indices of the lit part, from 0
  GLsizei glowCount = 0;  // indices of the glow part, after the lit ones
  MeshData data;          // bounds, texture and shadow; the geometry lives on the GPU only
  // For a detailed mesh: drawn where it is a few dozen pixels across, a few, barely one.
  const GpuMesh* middle = nullptr;
  const GpuMesh* coarse = nullptr;
  const GpuMesh* speck = nullptr;

  // Where the index of the given number starts in the index buffer.
  const void* IndexOffset(GLsizei first) const {
    const std::size_t size = indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    return reinterpret_cast<const void*>(static_cast<std::size_t>(first) * size);
  }
};

// An offscreen picture, with a depth buffer unless it only takes flat passes.
struct RenderTarget {
  bool withDepth = true;
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;

  void Resize(int newWidth, int newHeight);
  void Release();
  void Bind() const;
};

// Meshes, textures and render targets, kept until the renderer goes.
class Resources {
 public:
  Resources() = default;
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // Every built-in texture (by name: the picture, then its mip levels), so that no frame waits
  // for one. The pixels are let go once on the GPU.
  void PreloadTextures(std::map<std::string, std::vector<TextureImage>, std::less<>> textures);
  // Every library mesh, likewise, before anything draws the 3D picture.
  void PreloadMeshes(std::map<std::string, RenderAssets::Mesh, std::less<>> meshes);
  // One preloaded texture of each kind the driver builds a shader variant for: format, wrap,
  // mip levels and whether each side is a power of two.
  const std::vector<GLuint>& TextureKinds() const { return textureKinds_; }
  // A preloaded mesh; nullptr for an unknown name (said once in the log).
  const GpuMesh* Mesh(std::string_view name);
  // A preloaded texture or "rt:<name>"; unknown names give plain white (said once).
  GLuint Texture(std::string_view name);
  GLuint White() { return Texture("white"); }
  // A run-time texture, uploaded again when its version moved on.
  GLuint Texture(const Texture2D& texture);
  // Uploaded on the atlas's first use; its pixels are let go then, its metrics kept.
  GLuint FontTexture(FontAtlas& atlas);
  // Full coverage in a texture of a font tier's kind (one channel, no mip levels, a power of
  // two wide but not high, as tiers are), made on first use.
  GLuint FullCoverage();
  // The named render texture, sized as asked (made or resized here), to be drawn this frame.
  RenderTarget& Target(std::string_view name, int width, int height);
  // Keeps the named target's picture for this frame without drawing it; false when it has none
  // at that size yet, which the caller must then draw.
  bool KeepTarget(std::string_view name, int width, int height);
  // 0 when no camera draws into that name.
  GLuint TargetTexture(std::string_view name) const;
  // Lets go of every named target that no camera took since the last call. Targets outlive
  // scenes, by name: a picture whose camera stopped drawing (another scene, a camera switched
  // off or left out at low quality) then shows nothing, never the last thing it held.
  void ReleaseUndrawnTargets();

 private:
  static GLuint Upload(const std::vector<TextureImage>& levels);
  static GpuMesh Upload(MeshData mesh);

  std::map<std::string, GpuMesh, std::less<>> meshes_;
  std::map<std::string, GLuint, std::less<>> textures_;
  std::vector<GLuint> textureKinds_;
  std::map<const FontAtlas*, GLuint> fontTextures_;
  GLuint fullCoverage_ = 0;
  struct RuntimeTexture {
    GLuint texture = 0;
    std::uint64_t version = 0;
  };
  std::map<std::uint64_t, RuntimeTexture> runtimeTextures_;
  struct NamedTarget {
    RenderTarget target;
    bool drawn = false;  // taken by a camera since the last release
  };
  std::map<std::string, NamedTarget, std::less<>> targets_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine::gl
