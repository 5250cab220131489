/*
 * Turns the arrow in world space through a rectangle found on demand.
 */
#include "minimap/map_arrow.h"

#include "minimap/rect_pose.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace game {

rt::ui::RectTransform* MapArrow::ArrowRect() {
  if (_arrowRect) return _arrowRect.get();
  _arrowRect = object().get_component<rt::ui::RectTransform>();
  // A failed look-up leaves the reference empty, so the next call searches and logs again.
  if (!_arrowRect) rt::debug_log_error("You must place the MapArrow on a UI image");
  return _arrowRect.get();
}

void MapArrow::rotate(rt::Quat quat) {
  // Without a rectangle the turn is dropped, and ArrowRect has already logged the error.
  if (rt::ui::RectTransform* rect = ArrowRect()) set_rect_world_rotation(*rect, quat);
}

}  // namespace game
