/*
 * Checks run from the hierarchy to the canvas to the geometry, and the first that fails gives the
 * answer. Frames come from frame_of at the time of the call, not from a built UiTree.
 */
#include "runtime/ui/ui_query.h"

#include <algorithm>

#include "runtime/render/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tree.h"

namespace rt::ui {

std::string why_not_shown(const Object& element) {
  if (!element.active_in_hierarchy()) return "is not active";
  const std::vector<Canvas*> canvases = UiTree::top_canvases();
  const bool on_canvas = std::any_of(canvases.begin(), canvases.end(), [&](const Canvas* c) {
    return &c->object() == &element || element.is_descendant_of(c->object());
  });
  if (!on_canvas) return "is not on an enabled canvas";
  const Rect r = frame_of(element).rect;
  if (r.width <= 0 || r.height <= 0) return "has no area";
  const Vec2 centre = element_center(element);
  const Vec2 screen = screen_size();
  // Only the centre is tested, so an element partly off the screen passes; a centre exactly on the
  // edge counts as on it.
  if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
    return "lies off the screen";
  return {};
}

Vec2 element_center(const Object& element) {
  return frame_of(element).screen_center();
}

}  // namespace rt::ui
