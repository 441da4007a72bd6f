#include "engine/render/gl/GlResources.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine::gl {
namespace {
void Attribute(GLuint index, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offset));
}

// A new 2D texture, bound, from tightly packed rows (none for a render target to draw into).
GLuint NewTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  return texture;
}

void SetSampling(GLint minFilter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
}  // namespace

void RenderTarget::Resize(int newWidth, int newHeight) {
  if (framebuffer != 0 && newWidth == width && newHeight == height) return;
  Release();
  width = newWidth;
  height = newHeight;
  color = NewTexture(GL_RGBA8, width, height, GL_RGBA, nullptr);
  SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // The stencil marks which pixels show water, the only ones shadows may darken.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Renderer: an offscreen target of " + std::to_string(width) + " x " +
               std::to_string(height) + " is not usable");
  }
}

void RenderTarget::Release() {
  if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
  if (color != 0) glDeleteTextures(1, &color);
  if (depth != 0) glDeleteRenderbuffers(1, &depth);
  framebuffer = color = depth = 0;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

Resources::~Resources() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
  for (auto& [atlas, texture] : fontTextures_) glDeleteTextures(1, &texture);
  for (auto& [id, runtime] : runtimeTextures_) glDeleteTextures(1, &runtime.texture);
  for (auto& [name, target] : targets_) target.Release();
}

namespace {
// Meshes of more triangles than this get a coarse stand-in for their distant draws.
constexpr std::size_t kCoarseFrom = 500;
constexpr float kCoarseCellsAcross = 40.0F;  // grid cells along the mesh's diagonal
}  // namespace

const GpuMesh* Resources::Mesh(std::string_view name) {
  if (const auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
  const MeshData* data = MeshLibrary::Find(name);
  if (data == nullptr) {
    if (reported_.emplace(name).second)
      Log::Warning("Renderer: no mesh named \"" + std::string(name) + "\"");
    return nullptr;
  }
  GpuMesh mesh = Upload(*data);
  if (data->indices.size() / 3 > kCoarseFrom) {
    const float cell = glm::length(data->boundsMax - data->boundsMin) / kCoarseCellsAcross;
    const MeshData& coarse =
        coarseData_.emplace(std::string(name), Simplified(*data, cell)).first->second;
    mesh.coarse = &meshes_.emplace(std::string(name) + " (coarse)", Upload(coarse)).first->second;
  }
  return &meshes_.emplace(std::string(name), mesh).first->second;
}

GpuMesh Resources::Upload(const MeshData& data) {
  GpuMesh mesh;
  mesh.data = &data;
  mesh.litCount = static_cast<GLsizei>(data.glowStart);
  mesh.glowCount = static_cast<GLsizei>(data.indices.size() - data.glowStart);
  const MeshData shared = SharedVertices(data);
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(shared.vertices.size() * sizeof(MeshVertex)),
               shared.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(shared.indices.size() * sizeof(std::uint32_t)),
               shared.indices.data(), GL_STATIC_DRAW);
  Attribute(0, 3, offsetof(MeshVertex, position));
  Attribute(1, 3, offsetof(MeshVertex, normal));
  Attribute(2, 2, offsetof(MeshVertex, uv));
  Attribute(3, 4, offsetof(MeshVertex, color));
  Attribute(4, 3, offsetof(MeshVertex, textured));
  glBindVertexArray(0);
  return mesh;
}

// The mip levels come from the CPU: the driver's own generation stalls the frame that first
// shows the texture.
GLuint Resources::Upload(const TextureImage& image) {
  const GLuint texture =
      NewTexture(GL_RGBA8, image.width, image.height, GL_RGBA, image.rgba.data());
  GLint level = 0;
  for (const TextureImage& mip : ProceduralTextures::MipChain(image)) {
    glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, mip.rgba.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  SetSampling(GL_LINEAR_MIPMAP_LINEAR, image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return texture;
}

void Resources::Preload() {
  for (std::string_view name : ProceduralTextures::Names()) Texture(name);
  for (std::string_view name : MeshLibrary::Names()) Mesh(name);
}

GLuint Resources::Texture(std::string_view name) {
  if (const std::string_view target = RenderTexture::NameFromSprite(name); !target.empty()) {
    const GLuint texture = TargetTexture(target);
    return texture != 0 ? texture : White();
  }
  if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::optional<TextureImage> image = ProceduralTextures::Build(name);
  if (!image) {
    if (reported_.emplace(name).second)
      Log::Warning("Renderer: no texture named \"" + std::string(name) + "\"");
    return name == "white" ? 0 : White();
  }
  return textures_.emplace(std::string(name), Upload(*image)).first->second;
}

GLuint Resources::Texture(const Texture2D& texture) {
  RuntimeTexture& slot = runtimeTextures_[texture.id()];
  if (slot.texture != 0 && slot.version == texture.version()) return slot.texture;
  if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
  // GL takes the bottom row first; the texture keeps the top row first. A placeholder's alpha
  // becomes white with that coverage, so it tints like any sprite.
  const bool alphaOnly = texture.format() == Texture2D::Format::Alpha8;
  const std::size_t inRow = static_cast<std::size_t>(texture.width()) * (alphaOnly ? 1 : 4);
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
  for (int y = texture.height() - 1; y >= 0; --y) {
    const auto row = texture.pixels().begin() + static_cast<std::ptrdiff_t>(inRow * y);
    if (!alphaOnly) {
      rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(inRow));
      continue;
    }
    for (std::size_t x = 0; x < inRow; ++x) rows.insert(rows.end(), {255, 255, 255, row[x]});
  }
  slot.texture = NewTexture(GL_RGBA8, texture.width(), texture.height(), GL_RGBA, rows.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE);
  slot.version = texture.version();
  return slot.texture;
}

GLuint Resources::FontTexture(const FontAtlas& atlas) {
  if (const auto it = fontTextures_.find(&atlas); it != fontTextures_.end()) return it->second;
  const GLuint texture =
      NewTexture(GL_R8, atlas.width, atlas.height, GL_RED, atlas.coverage.data());
  SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
  fontTextures_.emplace(&atlas, texture);
  return texture;
}

RenderTarget& Resources::Target(std::string_view name, int width, int height) {
  auto it = targets_.find(name);
  if (it == targets_.end()) it = targets_.emplace(std::string(name), RenderTarget{}).first;
  it->second.Resize(width, height);
  return it->second;
}

void Resources::ReleaseTarget(std::string_view name) {
  if (const auto it = targets_.find(name); it != targets_.end()) {
    it->second.Release();
    targets_.erase(it);
  }
}

GLuint Resources::TargetTexture(std::string_view name) const {
  const auto it = targets_.find(name);
  return it == targets_.end() ? 0 : it->second.color;
}

}  // namespace engine::gl
