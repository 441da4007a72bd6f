#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {
// Desktop GL 3.3; an OpenGL ES 3.0 build swaps in "#version 300 es" with precision lines.
constexpr std::string_view kPrefix = "#version 330 core\n";

// The info log of a shader or program whose status is false; nothing when it is true.
template <typename GetStatus, typename GetLog>
std::optional<std::string> Failure(GLuint object, GLenum status, GetStatus getStatus,
                                   GetLog getLog) {
  GLint ok = 0;
  getStatus(object, status, &ok);
  if (ok != 0) return std::nullopt;
  char log[2048] = {};
  getLog(object, sizeof log, nullptr, log);
  return std::string(log);
}

GLuint Compile(GLenum stage, std::string_view name, std::string_view source) {
  const std::string text = std::string(kPrefix) + std::string(source);
  const char* pointer = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &pointer, nullptr);
  glCompileShader(shader);
  if (const auto log = Failure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog)) {
    Log::Error("Renderer: shader " + std::string(name) +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + *log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragment);
  if (vs != 0 && fs != 0) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    if (const auto log = Failure(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog)) {
      Log::Error("Renderer: shader " + std::string(name) + " does not link: " + *log);
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  if (id_ != 0 && vs != 0) glDetachShader(id_, vs);
  if (id_ != 0 && fs != 0) glDetachShader(id_, fs);
  if (vs != 0) glDeleteShader(vs);
  if (fs != 0) glDeleteShader(fs);
}

Program::~Program() {
  if (id_ != 0) glDeleteProgram(id_);
}

void SetUniform(GLint location, float value) { glUniform1f(location, value); }
void SetUniform(GLint location, int value) { glUniform1i(location, value); }
void SetUniform(GLint location, Vec2 value) { glUniform2f(location, value.x, value.y); }
void SetUniform(GLint location, Vec3 value) { glUniform3f(location, value.x, value.y, value.z); }
void SetUniform(GLint location, const Color& value) {
  glUniform4f(location, value.x, value.y, value.z, value.w);
}
void SetUniform(GLint location, const glm::mat3& value) {
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void SetUniform(GLint location, const glm::mat4& value) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

bool CheckErrors(std::string_view where) {
  bool clean = true;
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    Log::Error("Renderer: GL error " + std::to_string(error) + " in " + std::string(where));
    clean = false;
  }
  return clean;
}

}  // namespace engine::gl
