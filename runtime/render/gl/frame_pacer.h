#pragma once
// Keeps the driver's queue of unfinished drawing short. A driver that takes work faster than it
// finishes it holds everything queued: Mesa's software rasteriser keeps the binned triangles of
// each queued scene (a few hundred bytes a triangle, up to 36 MiB a scene), and offscreen nothing
// presents, so memory grows with however far the game runs ahead of the rasteriser threads. The
// pacer ends the drawing in batches and marks each with a fence; before recording goes on, it
// waits until at most kQueuedBatches finished batches are left in the driver. So the game still
// records a batch while the ones before it are rasterised, and what the driver holds is bounded.
//
// Every frame ends a batch. With a triangle budget set, a frame is also cut into batches of about
// that many triangles (with frames alone, one frame rasterising while the next was binned held
// 76 MB of binned triangles in a mission; in batches, about 50 MB).

#include <cstddef>
#include <deque>

#include "runtime/render/gl/gl.h"

namespace rt::gl {

class FramePacer {
 public:
  // Finished batches that may wait in the driver behind the one being recorded. Two keep
  // llvmpipe's threads busy across the waits (with one, a mission's frames took 10 to 35 % longer).
  static constexpr size_t kQueuedBatches = 2;

  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // Triangles after which the drawing is cut into a new batch; 0 cuts only at the ends of frames.
  void set_batch_triangles(size_t triangles) { batch_triangles_ = triangles; }
  size_t batch_triangles() const { return batch_triangles_; }
  // How many instances of a mesh of `mesh_triangles` one draw may take, so that a batch can end
  // within the budget (at least one; every instance when there is no budget).
  size_t instances_per_draw(size_t mesh_triangles, size_t instances) const;
  // Counts the triangles of a draw just issued; ends the batch once the budget is reached.
  void drew(size_t triangles);
  // Ends the frame's GL work and with it the batch.
  void end_frame();

 private:
  void end_batch();

  std::deque<GLsync> queued_;  // fences of the finished batches still in the driver, oldest first
  size_t batch_triangles_ = 0;
  size_t recorded_ = 0;  // triangles drawn since the last batch ended
};

}  // namespace rt::gl
