/*
 * Draws go to an offscreen colour and depth framebuffer that bind creates, present blits to the
 * window and read copies into an Image. bind comes first, since the other two use the framebuffer
 * and size it stored. In a browser build framebuffer_ stays 0, so the same read takes its pixels
 * from the canvas.
 */
#include "runtime/render/gl/frame_target.h"

#include <cstring>
#include <vector>

namespace rt::gl {

FrameTarget::~FrameTarget() {
  release();
}

// Zeroing the names and size makes a repeated call harmless and makes read return false until a
// bind succeeds.
void FrameTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

#ifdef __EMSCRIPTEN__
bool FrameTarget::bind(int width, int height, std::string& /*error*/) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width;
  height_ = height;
  return true;
}

void FrameTarget::present(int /*window_width*/, int /*window_height*/) {}
#else
bool FrameTarget::bind(int width, int height, std::string& error) {
  // The framebuffer_ test matters because after release the stored size is 0 x 0, which alone
  // could match a request.
  if (framebuffer_ && width == width_ && height == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  release();
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the frame buffer of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels is incomplete";
    release();
    return false;
  }
  // The size is stored only once the framebuffer is complete, so a failed bind leaves 0 x 0.
  width_ = width;
  height_ = height;
  return true;
}

void FrameTarget::present(int window_width, int window_height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = window_width == width_ && window_height == height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, window_width, window_height, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  // Rebinds both the read and draw targets, so later drawing lands offscreen again.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}
#endif

bool FrameTarget::read(Image& out) const {
  if (width_ <= 0 || height_ <= 0) return false;
  out = Image(width_, height_);
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one.
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t>& px = out.mutable_pixels();
  // Flips the rows: with height 3, y = 0 copies row 2 and y = 2 copies row 0.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&px[y * stride], &rows[(height_ - 1 - y) * stride], stride);
  // Alpha is every fourth byte from index 3; whatever blending left there is overwritten.
  for (size_t i = 3; i < px.size(); i += 4)
    px[i] = 255;
  out.mark_changed();
  return true;
}

}  // namespace rt::gl
