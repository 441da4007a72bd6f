/*
 * Creates, caches and deletes the GL objects the renderer draws with. Preloading fills the mesh
 * and texture maps, and lookups by name then read them, falling back to nullptr or to white.
 * Run-time textures, font atlases and the full-coverage texture are instead uploaded on first
 * request. Named targets follow a cycle: taking or keeping one marks it, and the release pass
 * deletes the unmarked ones and clears the other marks. The upload helpers work on whatever is
 * bound, so the order of binding, filling and setting parameters matters throughout. A current GL
 * context is needed, in the destructor too.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GpuVertex.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine::gl {
namespace {
// A vertex attribute the shader reads as floats; integer types are normalised.
void Attribute(GLuint index, GLint size, GLenum type, std::size_t offset) {
  // Both calls write into the bound vertex array, and the pointer call also records the buffer
  // then bound to GL_ARRAY_BUFFER, so the caller binds both first.
  glEnableVertexAttribArray(index);
  // Normalising maps a byte of 255 or a short of 32767 to 1.0 in the shader.
  glVertexAttribPointer(index, size, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, sizeof(GpuVertex),
                        reinterpret_cast<const void*>(offset));
}

// Indices of 16 bits where the vertices allow: half the memory.
template <typename Index>
void UploadIndices(const std::vector<std::uint32_t>& indices) {
  // The copy narrows without a check: the caller must pick an Index type that holds the highest
  // vertex number.
  const std::vector<Index> narrow(indices.begin(), indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(Index)),
               narrow.data(), GL_STATIC_DRAW);
}

// A new 2D texture, bound, that takes tightly packed rows.
GLuint BindNewTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL assumes rows padded to 4 bytes by default. A one-channel picture 5 pixels wide would then
  // be read 8 bytes a row, skewing it and running past the end of the data.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return texture;
}

// A new 2D texture, bound, from tightly packed rows (none for a render target to draw into).
GLuint NewTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels) {
  const GLuint texture = BindNewTexture();
  // The type is fixed to bytes, so the pixels must hold width x height x the channels of the
  // format. With a null pointer GL allocates the storage and leaves its contents undefined.
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  return texture;
}

// Acts on the texture now bound. The minifying filter must suit the levels present: GL's default
// expects mip levels, and a texture without them would be incomplete. Magnifying uses no mip
// levels, so it is plain linear.
void SetSampling(GLint minFilter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
}  // namespace

void RenderTarget::Resize(int newWidth, int newHeight) {
  // Checking the framebuffer as well forces a rebuild after Release, which keeps the old size.
  // This early return binds nothing, while a rebuild leaves the new framebuffer bound, so callers
  // should not count on either and use Bind.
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
  // A failure is only logged. The handles stay set, so asking again for the same size returns
  // early above and does not repeat the message.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Renderer: an offscreen target of " + std::to_string(width) + " x " +
               std::to_string(height) + " is not usable");
  }
}

void RenderTarget::Release() {
  if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
  if (color != 0) glDeleteTextures(1, &color);
  if (depth != 0) glDeleteRenderbuffers(1, &depth);
  // Zeroed handles make a second Release do nothing and make the next Resize build afresh.
  framebuffer = color = depth = 0;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The viewport belongs to the context, not to the framebuffer, so it has to follow each change
  // of target.
  glViewport(0, 0, width, height);
}

Resources::~Resources() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  // The names in textureKinds_ are the same textures, so they are not deleted again.
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
  for (auto& [atlas, texture] : fontTextures_) glDeleteTextures(1, &texture);
  if (fullCoverage_ != 0) glDeleteTextures(1, &fullCoverage_);
  for (auto& [id, runtime] : runtimeTextures_) glDeleteTextures(1, &runtime.texture);
  for (auto& [name, named] : targets_) named.target.Release();
}

const GpuMesh* Resources::Mesh(std::string_view name) {
  if (const auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
  // Inserting succeeds only the first time, which keeps a name asked for each frame from filling
  // the log.
  if (reported_.emplace(name).second)
    Log::Warning("Renderer: no mesh named \"" + std::string(name) + "\"");
  return nullptr;
}

GpuMesh Resources::Upload(MeshData data) {
  GpuMesh mesh;
  // Lit indices come first and glow indices follow: 300 indices with glowStart at 240 give 240 lit
  // and 60 glowing. glowStart must not exceed the index count, or the unsigned subtraction wraps.
  mesh.litCount = static_cast<GLsizei>(data.glowStart);
  mesh.glowCount = static_cast<GLsizei>(data.indices.size() - data.glowStart);
  glGenVertexArrays(1, &mesh.vao);
  // Bound before the buffers, because the vertex array records the index buffer binding and the
  // attributes set below.
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  std::vector<GpuVertex> vertices;
  vertices.reserve(data.vertices.size());
  std::transform(data.vertices.begin(), data.vertices.end(), std::back_inserter(vertices), ToGpu);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  // Up to and including 65536 vertices, since the highest index is then 65535, the largest 16-bit
  // value.
  if (vertices.size() <= std::size_t{1} << 16U) {
    mesh.indexType = GL_UNSIGNED_SHORT;
    UploadIndices<std::uint16_t>(data.indices);
  } else {
    UploadIndices<std::uint32_t>(data.indices);
  }
  // Locations 0 to 4 hold the vertex; SceneView::DrawBatches puts its per-instance data from
  // location 5 up in the same vertex array.
  Attribute(0, 3, GL_FLOAT, offsetof(GpuVertex, position));
  Attribute(1, 3, GL_SHORT, offsetof(GpuVertex, normal));
  Attribute(2, 2, GL_FLOAT, offsetof(GpuVertex, uv));
  Attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, color));
  Attribute(4, 3, GL_UNSIGNED_BYTE, offsetof(GpuVertex, params));
  // Unbound so that a later index buffer binding does not replace the one recorded here.
  glBindVertexArray(0);
  // The driver holds its own copy: a second one on the CPU would only take memory. (Assigning
  // `{}` would empty the vectors but keep their storage.)
  std::vector<MeshVertex>().swap(data.vertices);
  std::vector<std::uint32_t>().swap(data.indices);
  mesh.data = std::move(data);
  return mesh;
}

// The mip levels come from the CPU: the driver's own generation stalls the frame that first
// shows the texture. A white sprite goes up as its alpha alone and reads back as white.
GLuint Resources::Upload(const std::vector<TextureImage>& levels) {
  // There must be at least one level: the first decides format and wrap for all of them, and the
  // highest level number below is the count less one.
  const TextureImage& image = levels.front();
  // One channel, read as white with that alpha, where the context can swizzle.
  const bool masked = HasTextureSwizzle() && IsCoverageMask(image);
  const GLuint texture = BindNewTexture();
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const TextureImage& mip = levels[level];
    const std::vector<std::uint8_t> alpha = masked ? AlphaOf(mip) : std::vector<std::uint8_t>{};
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), masked ? GL_R8 : GL_RGBA8, mip.width,
                 mip.height, 0, masked ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                 masked ? alpha.data() : mip.rgba.data());
  }
  if (masked) {
    // Red, green and blue read as constant one and alpha reads the stored channel: a byte of 128
    // samples as white at about half alpha.
    const std::array<GLint, 4> white = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white.data());
  }
  // Without this limit a chain that stops short of 1 x 1 would count as incomplete under the
  // mipmap filter. A single level gives a limit of 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
  SetSampling(GL_LINEAR_MIPMAP_LINEAR, image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return texture;
}

void Resources::PreloadTextures(
    std::map<std::string, std::vector<TextureImage>, std::less<>> textures) {
  std::set<std::tuple<bool, bool, bool, bool, bool>> kinds;
  for (const auto& [name, levels] : textures) {
    const GLuint texture = Upload(levels);
    textures_.emplace(name, texture);
    const TextureImage& image = levels.front();
    // For example, a clamped white sprite of 256 x 100 with mip levels is (true, false, true,
    // true, false). The first texture of each kind stands for it in SceneView::WarmUpNext.
    const auto kind = std::make_tuple(IsCoverageMask(image), image.repeat, levels.size() > 1,
                                      std::has_single_bit(static_cast<unsigned>(image.width)),
                                      std::has_single_bit(static_cast<unsigned>(image.height)));
    if (kinds.insert(kind).second) textureKinds_.push_back(texture);
  }
}

void Resources::PreloadMeshes(std::map<std::string, RenderAssets::Mesh, std::less<>> meshes) {
  // Named by hand, not bound: clang 15 lets no lambda capture a structured binding.
  for (auto& entry : meshes) {
    const std::string& name = entry.first;
    RenderAssets::Mesh& mesh = entry.second;
    GpuMesh& detailed = meshes_.emplace(name, Upload(std::move(mesh.detailed))).first->second;
    const auto standIn = [&](std::optional<MeshData>& data, const char* suffix) -> const GpuMesh* {
      if (!data) return nullptr;
      return &meshes_.emplace(name + suffix, Upload(std::move(*data))).first->second;
    };
    detailed.middle = standIn(mesh.middle, " (middle)");
    detailed.coarse = standIn(mesh.coarse, " (coarse)");
    detailed.speck = standIn(mesh.speck, " (speck)");
  }
}

GLuint Resources::Texture(std::string_view name) {
  if (const std::string_view target = RenderTexture::NameFromSprite(name); !target.empty()) {
    const GLuint texture = TargetTexture(target);
    // A target that has no picture shows as white rather than as texture 0.
    return texture != 0 ? texture : White();
  }
  if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
  if (reported_.emplace(name).second)
    Log::Warning("Renderer: no texture named \"" + std::string(name) + "\"");
  // White() calls this function with "white", so returning 0 for that name stops an endless
  // recursion when it was not preloaded.
  return name == "white" ? 0 : White();
}

GLuint Resources::Texture(const Texture2D& texture) {
  // A first request creates an empty slot with texture 0, which falls through to the upload. The
  // returned name holds only until the version changes, as the old texture is then deleted.
  RuntimeTexture& slot = runtimeTextures_[texture.id()];
  if (slot.texture != 0 && slot.version == texture.version()) return slot.texture;
  if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
  // GL takes the bottom row first; the texture keeps the top row first. A placeholder's alpha
  // becomes white with that coverage, so it tints like any sprite.
  const bool alphaOnly = texture.format() == Texture2D::Format::Alpha8;
  // Bytes per source row: 64 pixels take 64 bytes as alpha and 256 otherwise.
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
  // Works on the texture NewTexture left bound, and must come after its level 0 is filled.
  glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE);
  slot.version = texture.version();
  return slot.texture;
}

GLuint Resources::FontTexture(FontAtlas& atlas) {
  // The lookup has to come before unpacking, because the atlas gives up its pixels after the first
  // upload.
  if (const auto it = fontTextures_.find(&atlas); it != fontTextures_.end()) return it->second;
  const std::vector<std::uint8_t> pixels = atlas.coverage.Unpack();
  const GLuint texture = NewTexture(GL_R8, atlas.width, atlas.height, GL_RED, pixels.data());
  SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
  fontTextures_.emplace(&atlas, texture);
  atlas.coverage.Release();
  return texture;
}

GLuint Resources::FullCoverage() {
  if (fullCoverage_ != 0) return fullCoverage_;
  constexpr int kWidth = 4, kHeight = 3;
  // The parentheses matter: braces would make a list of two bytes instead of twelve bytes of 255.
  const std::vector<std::uint8_t> pixels(kWidth * kHeight, 255);
  fullCoverage_ = NewTexture(GL_R8, kWidth, kHeight, GL_RED, pixels.data());
  SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
  return fullCoverage_;
}

RenderTarget& Resources::Target(std::string_view name, int width, int height) {
  auto it = targets_.find(name);
  if (it == targets_.end()) it = targets_.emplace(std::string(name), NamedTarget{}).first;
  it->second.drawn = true;
  // An unchanged size keeps the texture and its picture. The returned reference stays valid until
  // the target is erased by ReleaseUndrawnTargets.
  it->second.target.Resize(width, height);
  return it->second.target;
}

bool Resources::KeepTarget(std::string_view name, int width, int height) {
  const auto it = targets_.find(name);
  // Looks without creating or resizing, since either would leave no picture to keep. A false
  // result also leaves the mark unset.
  if (it == targets_.end() || it->second.target.framebuffer == 0 ||
      it->second.target.width != width || it->second.target.height != height) {
    return false;
  }
  it->second.drawn = true;
  return true;
}

void Resources::ReleaseUndrawnTargets() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.drawn) {
      // Clearing the mark gives the target until the next call to be taken again. One drawn before
      // this call and not after it is released by the next.
      it->second.drawn = false;
      ++it;
      continue;
    }
    // RenderTarget has no destructor that frees its GL objects, so this must precede the erase,
    // which returns the next entry in place of an increment.
    it->second.target.Release();
    it = targets_.erase(it);
  }
}

GLuint Resources::TargetTexture(std::string_view name) const {
  const auto it = targets_.find(name);
  return it == targets_.end() ? 0 : it->second.target.color;
}

}  // namespace engine::gl
