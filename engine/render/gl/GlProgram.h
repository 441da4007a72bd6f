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
  friend class FreshCopy;

  GLuint id_ = 0;
  // Kept only when this run built the program, for its fresh copies.
  std::string name_;
  std::string vertexText_;
  std::string fragmentText_;
};

// While it lives, a program that this run built from source draws as a fresh copy of itself
// (a loaded one stays as it is). Mesa keeps the machine code of a program's state variants on
// disk under a key that hashes the program's shader as it stands, and building a variant
// reworks that shader in place: the keys of the variants built after it then differ from the
// ones the next run looks up, whose untouched shader loads instead of building. A warm-up that
// draws each state with its own fresh copy files every variant under the untouched key, and
// the program itself then loads them.
class FreshCopy {
 public:
  explicit FreshCopy(Program& program);
  ~FreshCopy();
  FreshCopy(const FreshCopy&) = delete;
  FreshCopy& operator=(const FreshCopy&) = delete;

 private:
  Program& program_;
  GLuint original_;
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
