/*
 * Compiles shader pairs into a linked program, sets its uniforms and names GL errors. A build
 * compiles both stages, links them and either leaves a usable program id or returns false with a
 * message and an id of zero. The setters find a uniform's location through a cache and write to
 * the program in use, so use must come before set.
 */
#include "runtime/render/gl/program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace rt::gl {
namespace {

// Returns the shader, which the caller must delete, or 0 with the driver's log in error.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed character is kept, so an empty log still reads as an empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string error_name() {
  switch (glGetError()) {
    case GL_NO_ERROR:
      return {};
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "unknown GL error";
  }
}

// Needs the GL context that made the program to be current.
Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// Meant for a Program not built before: a new id would replace the old one without deleting it,
// and cached locations would stay. Messages start with the name, as in "mesh vertex shader: " and
// the log.
bool Program::build(const char* name, const char* vertex_source, const char* fragment_source,
                    std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
  if (!vs) {
    error = std::string(name) + " " + error;
    return false;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; they live on until the program itself
  // goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  glGetProgramInfoLog(id_, sizeof log, nullptr, log);
  error = std::string(name) + " program: " + log;
  glDeleteProgram(id_);
  // Keeps the destructor from deleting the program a second time.
  id_ = 0;
  return false;
}

// The key is the pointer and not the text, so a name built in a reused buffer could find another
// uniform's location. Names the program lacks are cached too, as -1, which the glUniform calls
// ignore.
GLint Program::location(const char* name) {
  const auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

void Program::set(const char* name, int value) {
  glUniform1i(location(name), value);
}
void Program::set(const char* name, float value) {
  glUniform1f(location(name), value);
}
void Program::set(const char* name, Vec2 value) {
  glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void Program::set(const char* name, Vec3 value) {
  glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void Program::set(const char* name, Vec4 value) {
  glUniform4fv(location(name), 1, glm::value_ptr(value));
}
// The values must be contiguous, with at least count of them behind the pointer.
void Program::set(const char* name, const Vec4* values, int count) {
  glUniform4fv(location(name), count, glm::value_ptr(*values));
}
// glm stores matrices by column, as GL expects, so nothing is transposed.
void Program::set(const char* name, const Mat4& value) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace rt::gl
