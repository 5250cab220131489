#pragma once
// The sun's shadow map: a square depth texture with its own framebuffer, read back by the mesh
// program through a comparing sampler (each lookup blends four texels' tests).

#include <string>

#include "runtime/render/gl/gl.h"

namespace rt::gl {

class ShadowMap {
 public:
  ~ShadowMap();
  // Makes the map `size` texels a side (reallocating only on a change) and binds its framebuffer
  // with the viewport over all of it; false with a reason.
  bool bind(int size, std::string& error);
  // The depth texture (0 before the first bind).
  GLuint texture() const { return texture_; }
  // Gives back the GPU memory (shadows turned off).
  void release();

 private:
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int size_ = 0;
};

}  // namespace rt::gl
