/*
 * Draws a sprite or plain colour as a single quad. A partial fill shrinks the quad and its uv
 * range by the same fraction, so the picture is cropped rather than squeezed.
 */
#include "runtime/ui/image.h"

#include <algorithm>

namespace rt::ui {

void Image::paint(const RectFrame& frame, UiPainter& painter) const {
  Rect local = frame.rect;
  Vec2 uv_min{0, 0};
  Vec2 uv_max{1, 1};
  const float amount = std::clamp(fill_amount, 0.0f, 1.0f);
  if (fill_method == FillMethod::kHorizontal) {
    // At 0.25 a 200-unit width draws its left 50 units with u from 0 to 0.25.
    local.width *= amount;
    uv_max.x = amount;
  } else if (fill_method == FillMethod::kVertical) {
    local.height *= amount;
    uv_min.y = 1 - amount;  // uv runs down the image, the fill runs up from the bottom
  }
  painter.quad(frame, local, sprite.get(), uv_min, uv_max, drawn_color(), circular_mask);
}

// The fill plays no part here: the unfilled part of a bar still counts as hit.
bool Image::hit(const RectFrame& frame, Vec2 screen_point) const {
  return circular_mask ? frame.ellipse_contains(screen_point) : frame.contains(screen_point);
}

void Image::describe(TypeBuilder<Image>& t) {
  describe_graphic(t);
  t.field("sprite", &Image::sprite)
      .field("circular_mask", &Image::circular_mask)
      .field("fill_method", &Image::fill_method)
      .field("fill_amount", &Image::fill_amount);
}

}  // namespace rt::ui
