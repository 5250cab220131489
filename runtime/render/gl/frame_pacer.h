#pragma once
// Keeps at most one finished frame queued in the driver behind the one being drawn. A driver that
// queues frames without bound (Mesa's software rasteriser, offscreen, where nothing presents)
// holds each queued frame's binned triangles and buffer copies, so memory grows with however far
// the game runs ahead; waiting for the frame before last keeps that bounded while the game still
// simulates one frame as the last is rasterised.

#include "runtime/render/gl/gl.h"

namespace rt::gl {

class FramePacer {
 public:
  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // Ends the frame's GL work: marks it, flushes it to the driver and waits until the frame
  // before it has finished.
  void end_frame();

 private:
  GLsync previous_ = nullptr;  // the fence of the frame before the one just ended
};

}  // namespace rt::gl
