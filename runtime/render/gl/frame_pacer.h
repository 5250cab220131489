#pragma once
// Keeps the driver's queue of unfinished drawing short. A driver that takes work faster than it
// finishes it holds everything queued: Mesa's software rasteriser keeps the binned triangles of
// each queued scene (a few hundred bytes a triangle, up to 36 MiB a scene), and offscreen nothing
// presents, so memory grows with however far the game runs ahead of the rasteriser threads. The
// pacer ends the drawing in batches, marks each with a fence and, before the next one starts,
// waits until the batch before it has finished: at most one batch waits in the driver behind the
// one being recorded, and the game still records one batch while the last is rasterised.
//
// Every frame ends a batch. With a triangle budget set, a frame is also cut into batches of about
// that many triangles, so the driver never holds much more than two batches' worth of binned
// triangles (with frames alone, one frame rasterising while the next was binned held 76 MB of
// them in a mission; in batches of 100,000 triangles, 43 MB).

#include <cstddef>

#include "runtime/render/gl/gl.h"

namespace rt::gl {

class FramePacer {
 public:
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

  GLsync previous_ = nullptr;  // the fence of the batch before the one being recorded
  size_t batch_triangles_ = 0;
  size_t recorded_ = 0;  // triangles drawn since the last batch ended
};

}  // namespace rt::gl
