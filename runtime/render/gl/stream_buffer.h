#pragma once
// A vertex buffer refilled every draw from CPU memory (instances, particles, UI vertices).

#include <cstddef>

#include "runtime/render/gl/gl.h"

namespace rt::gl {

class StreamBuffer {
 public:
  ~StreamBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
  }
  // Replaces the contents (orphaning the old storage, so earlier draws keep theirs) and binds it.
  void fill(const void* data, size_t bytes) {
    if (!id_) glGenBuffers(1, &id_);
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  }
  void bind() const { glBindBuffer(GL_ARRAY_BUFFER, id_); }

 private:
  GLuint id_ = 0;
};

// Points float attribute `location` at `components` floats, `offset` bytes into each `stride`
// of the bound array buffer, advancing once per instance (divisor 1) or per vertex (0).
inline void point_floats(GLuint location, int components, size_t stride, size_t offset,
                         GLuint divisor) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, divisor);
}

}  // namespace rt::gl
