#include "runtime/render/gl/frame_pacer.h"

#include <algorithm>
#include <cstdint>

namespace rt::gl {
namespace {

// Long enough for any real frame; a wait that runs out only lets the batches queue up as before.
constexpr uint64_t kWaitLimitNs = 1'000'000'000;

}  // namespace

FramePacer::~FramePacer() {
  for (GLsync fence : queued_)
    glDeleteSync(fence);
}

size_t FramePacer::instances_per_draw(size_t mesh_triangles, size_t instances) const {
  if (batch_triangles_ == 0 || mesh_triangles == 0) return std::max<size_t>(instances, 1);
  return std::max<size_t>(batch_triangles_ / mesh_triangles, 1);
}

void FramePacer::drew(size_t triangles) {
  recorded_ += triangles;
  if (batch_triangles_ != 0 && recorded_ >= batch_triangles_) end_batch();
}

void FramePacer::end_frame() {
  end_batch();
}

void FramePacer::end_batch() {
  recorded_ = 0;
#ifdef __EMSCRIPTEN__
  // WebGL allows no waiting on a fence (its longest client wait is 0 ns), and the browser bounds
  // the queue itself by presenting every frame: a batch only flushes there.
  glFlush();
  return;
#endif
  queued_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  glFlush();
  while (queued_.size() > kQueuedBatches) {
    glClientWaitSync(queued_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
    glDeleteSync(queued_.front());
    queued_.pop_front();
  }
}

}  // namespace rt::gl
