/*
 * Computes a canvas's pixels per unit from the screen size and density, and keeps the list of
 * enabled canvases that live() returns.
 */
#include "runtime/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/screen.h"

namespace rt::ui {

float Canvas::scale_for(Vec2 screen_size) const {
  // Sizes below 1 are raised to 1, keeping the divisions and logarithms finite.
  const Vec2 ref = glm::max(reference_resolution, Vec2(1));
  const Vec2 screen = glm::max(screen_size, Vec2(1));
  const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  const float log_w = std::log2(screen.x / ref.x);
  const float log_h = std::log2(screen.y / ref.y);
  // Blending logarithms gives a geometric mean: twice the width at equal height, with m = 0.5,
  // gives 2^0.5, about 1.41.
  const float fitted = std::exp2(log_w + (log_h - log_w) * m);
  const float floor = min_unit_mm > 0 ? min_unit_mm / 25.4f * screen_dpi() : 0.0f;
  return std::max(fitted, floor);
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
      .field("sort_order", &Canvas::sort_order)
      .field("min_unit_mm", &Canvas::min_unit_mm);
}

}  // namespace rt::ui
