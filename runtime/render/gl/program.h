#pragma once
// A linked GLSL ES 3.00 program and the uniforms the renderer sets on it.

#include <string>
#include <unordered_map>

#include "runtime/math/math.h"
#include "runtime/render/gl/gl.h"

namespace rt::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false with the compiler's message in `error`.
  bool build(const char* name, const char* vertex_source, const char* fragment_source,
             std::string& error);
  void use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // Setters for the program in use; unknown names are ignored (the compiler may drop them).
  // Names are string literals: locations are cached by the literal's address.
  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, Vec2 value);
  void set(const char* name, Vec3 value);
  void set(const char* name, Vec4 value);
  void set(const char* name, const Mat4& value);
  // An array uniform of `count` vec4s.
  void set(const char* name, const Vec4* values, int count);

 private:
  GLint location(const char* name);

  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace rt::gl
