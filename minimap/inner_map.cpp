/*
 * Derives the map's radius from the local corners of a rectangle that is looked up lazily.
 */
#include "minimap/inner_map.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/object.h"

namespace game {

rt::ui::RectTransform* InnerMap::InnerMapRect() {
  if (!_innerMapRect) _innerMapRect = object().get_component<rt::ui::RectTransform>();
  return _innerMapRect.get();
}

float InnerMap::getMapRadius() {
  const rt::ui::RectTransform* rect = InnerMapRect();
  if (!rect) return 0;
  // With a centred pivot, a 200 x 100 rectangle has its corner at (-100, -50), so the radius is
  // 50.
  const rt::Vec2 lower_left = rect->local_corners()[0];
  return std::min(std::fabs(lower_left.x), std::fabs(lower_left.y));
}

}  // namespace game
