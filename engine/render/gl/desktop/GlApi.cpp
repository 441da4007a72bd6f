/*
 * Answers the renderer's questions about its GL platform for desktop OpenGL 3.3 core, and draws
 * indexed triangles with a base vertex.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

std::string_view ShaderPrefix() { return "#version 330 core\n"; }

bool HasTextureSwizzle() { return true; }

bool HasProgramBinaries() {
  return epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
}

bool HasBaseVertex() { return true; }

void DrawIndexedTriangles(GLsizei indexCount, GLint baseVertex) {
  glDrawElementsBaseVertex(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr, baseVertex);
}

ContextVersion RendererContextVersion() { return {.major = 3, .minor = 3, .es = false}; }

// Epoxy reports major times ten plus minor, so 33 means GL 3.3.
bool HasRendererContext() { return epoxy_gl_version() >= 33; }

}  // namespace engine::gl
