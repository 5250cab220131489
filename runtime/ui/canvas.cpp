/*
 * Keeps the list of enabled canvases and computes the scale from canvas units to screen pixels.
 */
#include "runtime/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace rt::ui {

float Canvas::scale_for(Vec2 screen_size) const {
  // At least 1 on each axis, so the ratios and logarithms below stay finite.
  const Vec2 ref = glm::max(reference_resolution, Vec2(1));
  const Vec2 screen = glm::max(screen_size, Vec2(1));
  const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  const float log_w = std::log2(screen.x / ref.x);
  const float log_h = std::log2(screen.y / ref.y);
  // Blending logarithms gives a geometric mean. For a 1280 x 720 reference on a 2560 x 720 screen
  // they are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(log_w + (log_h - log_w) * m);
}

namespace {
std::vector<Canvas*>& live_list() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::live() {
  return live_list();
}

void Canvas::on_enable() {
  live_list().push_back(this);
}

void Canvas::on_disable() {
  std::erase(live_list(), this);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("reference_resolution", &Canvas::reference_resolution)
      .field("match_width_or_height", &Canvas::match_width_or_height)
      .field("sort_order", &Canvas::sort_order);
}

}  // namespace rt::ui
