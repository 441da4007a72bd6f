#pragma once

// Internal to the renderer: the GL entry points of the platform the build is for. The desktop
// loads OpenGL 3.3 core through libepoxy; the browser has WebGL 2, which is OpenGL ES 3.0.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46  // desktop only; HasTextureSwizzle() says false
#else
#include <epoxy/gl.h>
#endif

#include <string_view>

namespace engine::gl {

// The version line (with the default precisions where the language wants them) that every
// shader source starts with.
std::string_view ShaderPrefix();
// Whether textures can map their channels (a one-channel mask read as white with alpha).
bool HasTextureSwizzle();
// Whether the context can hand back linked programs as binaries for a cache.
bool HasProgramBinaries();
// Whether an indexed draw can count its indices from a base vertex (OpenGL ES 3.0 cannot).
bool HasBaseVertex();
// Triangles from the bound element buffer's first indexCount 16-bit indices, each counted from
// baseVertex, which stays 0 where HasBaseVertex() is false.
void DrawIndexedTriangles(GLsizei indexCount, GLint baseVertex);
struct ContextVersion {
  int major = 3;
  int minor = 3;
  bool es = false;  // OpenGL ES rather than a core profile
};
// The context the renderer asks for.
ContextVersion RendererContextVersion();
// Whether the current context runs the renderer.
bool HasRendererContext();

}  // namespace engine::gl
