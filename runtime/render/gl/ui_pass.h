#pragma once
// Draws the 2D layer over the whole frame: quads in pixels from the top-left, in list order.

#include "runtime/render/frame_plan.h"
#include "runtime/render/gl/draw_counter.h"
#include "runtime/render/gl/program.h"
#include "runtime/render/gl/stream_buffer.h"
#include "runtime/render/gl/texture_cache.h"

namespace rt::gl {

class UiPass {
 public:
  ~UiPass();
  bool init(std::string& error);
  void draw(const UiPlan& plan, int width, int height, TextureCache& textures, DrawCounter& draws);

 private:
  void grow_indices(size_t quads);
  Program program_;
  GLuint vao_ = 0;
  GLuint indices_ = 0;
  size_t index_quads_ = 0;  // quads the index buffer covers
  StreamBuffer vertices_;
};

}  // namespace rt::gl
