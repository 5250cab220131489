#pragma once
// Fills a camera's viewport with the sky gradient and the sun disc.

#include "runtime/render/gl/pass_context.h"

namespace rt::gl {

class SkyPass {
 public:
  ~SkyPass();
  bool init(std::string& error);
  void draw(PassContext& ctx);

 private:
  Program program_;
  GLuint vao_ = 0;  // no attributes: the vertex shader makes the triangle
};

}  // namespace rt::gl
