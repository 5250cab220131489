#pragma once
// The space a UI element lives in once laid out: its rectangle in its own coordinates (origin at
// its pivot, y up, canvas units) and the map from those coordinates to screen points (pixels from
// the bottom-left).

#include <array>

#include "runtime/render/rect.h"
#include "runtime/ui/affine2.h"

namespace rt::ui {

class RectTransform;

struct RectFrame {
  Rect rect;               // x, y: the bottom-left corner; width, height: the size
  Affine2 to_screen;       // local point to screen point
  float canvas_scale = 1;  // screen pixels per canvas unit of the canvas above (1 without one)
  bool on_canvas = false;  // laid out under a canvas (false: against the bare screen)

  // Bottom-left, top-left, top-right, bottom-right of the rectangle, in local coordinates.
  std::array<Vec2, 4> local_corners() const;
  // The same corners as screen points.
  std::array<Vec2, 4> screen_corners() const;
  Vec2 screen_center() const;
  Vec2 to_local(Vec2 screen_point) const { return to_screen.inverse().apply(screen_point); }
  bool contains(Vec2 screen_point) const;
  // Inside the ellipse that fills the rectangle.
  bool ellipse_contains(Vec2 screen_point) const;
};

// The frame of a top-level canvas (`pivot` from its rect transform) on a screen of this size.
RectFrame canvas_frame(Vec2 screen_size, float scale, Vec2 pivot);
// The frame of the whole screen for elements under no canvas: one unit per pixel.
RectFrame screen_frame(Vec2 screen_size);
// The frame of an element laid out inside its parent's frame.
RectFrame child_frame(const RectFrame& parent, const RectTransform& element);

}  // namespace rt::ui
