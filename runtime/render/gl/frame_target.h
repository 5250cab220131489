#pragma once
// The framebuffer every frame is drawn into (colour and depth), so that a frame can be read back
// at any time and a window only gets a copy of it. In a browser the frame is drawn straight into
// the canvas instead: the browser composites the canvas itself, and a copy of every frame would
// be one more pass over all its pixels (a phone's GPU pays for each; under SwiftShader the copy
// and its buffer's clear were a fifth of a menu frame). A frame can be read there until the
// browser takes it, at the end of the animation frame that drew it.

#include "runtime/render/gl/gl.h"
#include "runtime/render/image.h"

namespace rt::gl {

class FrameTarget {
 public:
  ~FrameTarget();
  // Makes the target `width` x `height` (reallocating only on a change) and binds it.
  bool bind(int width, int height, std::string& error);
  // Copies the frame to the default framebuffer (the window's back buffer), scaled to fit.
  void present(int window_width, int window_height);
  // The frame's pixels, top row first, fully opaque.
  bool read(Image& out) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace rt::gl
