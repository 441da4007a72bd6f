#include "engine/render/gl/GlApi.h"

namespace engine::gl {

std::string_view ShaderPrefix() {
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n";
}

// WebGL leaves texture swizzles out.
bool HasTextureSwizzle() { return false; }

// WebGL keeps compiled programs to itself.
bool HasProgramBinaries() { return false; }

// WebGL 2 draws indices as they are; callers move the attributes instead.
bool HasBaseVertex() { return false; }

void DrawIndexedTriangles(GLsizei indexCount, GLint /*baseVertex*/) {
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

// WebGL 2.
ContextVersion RendererContextVersion() { return {.major = 3, .minor = 0, .es = true}; }

// The page asks for WebGL 2 only; a context exists only when the browser has it.
bool HasRendererContext() { return true; }

}  // namespace engine::gl
