#pragma once
// Turns laid-out UI pieces into the renderer's screen-space quads (pixels from the top-left).

#include "runtime/render/draw_list.h"
#include "runtime/ui/rect_frame.h"

namespace rt::ui {

class UiPainter {
 public:
  UiPainter(UiDrawList& list, Vec2 screen_size) : list_(list), screen_height_(screen_size.y) {}

  // A quad over `local` (in the frame's own coordinates) showing the part uv_min..uv_max of
  // `image` (uv (0, 0) is the image's top-left); null image: a solid colour.
  void quad(const RectFrame& frame, const Rect& local, const Image* image, Vec2 uv_min, Vec2 uv_max,
            Color colour, bool circular_mask = false);

 private:
  Vec2 to_pixels(Vec2 screen_point) const {
    return {screen_point.x, screen_height_ - screen_point.y};
  }

  UiDrawList& list_;
  float screen_height_;
};

}  // namespace rt::ui
