#pragma once
// An OpenGL ES 3.0 context with no window and no display: EGL on Mesa's surfaceless platform
// (falling back to the default display with a tiny pbuffer). Offscreen runs, render tests and
// benchmarks draw with it into the renderer's own frame buffer.

#include <string>

namespace rt {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  // Destroy the renderer (its GL objects) before the context.
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Creates the context and makes it current; false with one line in `error`.
  bool open(std::string& error);
  void close();
  bool is_open() const { return context_ != nullptr; }
  // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
  std::string renderer_name() const;

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
};

}  // namespace rt
