#pragma once

// Internal to the renderer. Game code never includes this folder.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/ProgramCache.h"

namespace engine::gl {

// A linked shader program. Sources are written in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00, without a version line; the prefix for the running context is added here.
// Loaded from the cache when it holds the program, else built from source and stored there.
class Program {
 public:
  Program(ProgramCache& cache, std::string_view name, std::string_view vertex,
          std::string_view fragment);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool valid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

void SetUniform(GLint location, float value);
void SetUniform(GLint location, int value);
void SetUniform(GLint location, Vec2 value);
void SetUniform(GLint location, Vec3 value);
void SetUniform(GLint location, const Color& value);
void SetUniform(GLint location, const glm::mat3& value);
void SetUniform(GLint location, const glm::mat4& value);

// Logs any pending GL errors with where they were noticed; true when there were none.
bool CheckErrors(std::string_view where);

}  // namespace engine::gl
