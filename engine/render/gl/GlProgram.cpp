/*
 * Makes shader programs, from the program cache when it has them and from source otherwise, and
 * sets uniforms. A program built from source is offered to the cache and keeps its texts;
 * FreshCopy uses those to link a second program, whose id stands in for the first one's until the
 * FreshCopy is destroyed. A failed build is logged and leaves id 0. All of it needs a current GL
 * context.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {
// The info log of a shader or program whose status is false; nothing when it is true.
template <typename GetStatus, typename GetLog>
std::optional<std::string> Failure(GLuint object, GLenum status, GetStatus getStatus,
                                   GetLog getLog) {
  GLint ok = 0;
  getStatus(object, status, &ok);
  if (ok != 0) return std::nullopt;
  // Zeroed, so an unwritten log reads as an empty string; a long one is cut at 2047 characters.
  char log[2048] = {};
  getLog(object, sizeof log, nullptr, log);
  return std::string(log);
}

GLuint Compile(GLenum stage, std::string_view name, const std::string& text) {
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

// The linked program, or 0 (logged). A retrievable one can be handed back as a binary.
GLuint Build(std::string_view name, const std::string& vertex, const std::string& fragment,
             bool retrievable) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragment);
  GLuint id = 0;
  if (vs != 0 && fs != 0) {
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (retrievable) glProgramParameteri(id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(id);
    if (const auto log = Failure(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog)) {
      Log::Error("Renderer: shader " + std::string(name) + " does not link: " + *log);
      glDeleteProgram(id);
      id = 0;
    }
  }
  // A deleted shader lives on while it is attached to a program, so detaching lets both go now.
  // After a failed link id is 0, and deleting the program has already detached them.
  if (id != 0 && vs != 0) glDetachShader(id, vs);
  if (id != 0 && fs != 0) glDetachShader(id, fs);
  if (vs != 0) glDeleteShader(vs);
  if (fs != 0) glDeleteShader(fs);
  return id;
}
}  // namespace

Program::Program(ProgramCache& cache, std::string_view name, std::string_view vertex,
                 std::string_view fragment) {
  const std::string vertexText = std::string(ShaderPrefix()) + std::string(vertex);
  const std::string fragmentText = std::string(ShaderPrefix()) + std::string(fragment);
  const ProgramCacheEntry entry = cache.EntryFor(name, vertexText, fragmentText);
  id_ = cache.Load(entry);
  // A program loaded from the cache keeps no texts, so FreshCopy leaves it as it is.
  if (id_ != 0) return;
  id_ = Build(name, vertexText, fragmentText, cache.enabled());
  if (id_ == 0) return;
  cache.Store(entry, id_);
  name_ = name;
  vertexText_ = vertexText;
  fragmentText_ = fragmentText;
}

Program::~Program() {
  if (id_ != 0) glDeleteProgram(id_);
}

// Uniform values belong to a program object, so those set on the original do not carry over to the
// copy. When the build fails, the original stays in place.
FreshCopy::FreshCopy(Program& program) : program_(program), original_(program.id_) {
  if (original_ == 0 || program.vertexText_.empty()) return;
  const GLuint copy = Build(program.name_, program.vertexText_, program.fragmentText_, false);
  if (copy != 0) program.id_ = copy;
}

FreshCopy::~FreshCopy() {
  // Equal ids mean no copy was made, and deleting would destroy the program's own id.
  if (program_.id_ == original_) return;
  glDeleteProgram(program_.id_);
  program_.id_ = original_;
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
  // glGetError returns and clears one flag per call, so several pending errors take several calls.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    Log::Error("Renderer: GL error " + std::to_string(error) + " in " + std::string(where));
    clean = false;
  }
  return clean;
}

}  // namespace engine::gl
