#include "runtime/render/gl/frame_pacer.h"

#include <cstdint>

namespace rt::gl {
namespace {

// Long enough for any real frame; a wait that runs out only lets the frames queue up as before.
constexpr uint64_t kWaitLimitNs = 1'000'000'000;

}  // namespace

FramePacer::~FramePacer() {
  if (previous_) glDeleteSync(previous_);
}

void FramePacer::end_frame() {
  GLsync ended = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (previous_) {
    glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
    glDeleteSync(previous_);
  }
  previous_ = ended;
}

}  // namespace rt::gl
