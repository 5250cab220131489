/*
 * Skips quads that would show nothing, then sends each corner through the frame's transform and
 * flips y to count from the top.
 */
#include "runtime/ui/ui_painter.h"

namespace rt::ui {

void UiPainter::quad(const RectFrame& frame, const Rect& local, const Image* image, Vec2 uv_min,
                     Vec2 uv_max, Color colour, bool circular_mask) {
  if (colour.a <= 0 || local.width <= 0 || local.height <= 0) return;
  const float l = local.x, r = local.x + local.width;
  const float b = local.y, t = local.y + local.height;
  UiQuad q;
  q.image = image;
  // Corners run top-left, top-right, bottom-right, bottom-left in local space. On a screen 600
  // high, y 590 becomes 10.
  q.corners[0] = to_pixels(frame.to_screen.apply({l, t}));
  q.corners[1] = to_pixels(frame.to_screen.apply({r, t}));
  q.corners[2] = to_pixels(frame.to_screen.apply({r, b}));
  q.corners[3] = to_pixels(frame.to_screen.apply({l, b}));
  q.uv_min = uv_min;
  q.uv_max = uv_max;
  q.colour = colour;
  q.circular_mask = circular_mask;
  list_.add(q);
}

}  // namespace rt::ui
