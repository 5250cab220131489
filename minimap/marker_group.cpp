/*
 * Keeps the group's rectangle after the first successful lookup; a failed one is retried next
 * call.
 */
#include "minimap/marker_group.h"

#include "runtime/core/object.h"

namespace game {

rt::ui::RectTransform* MarkerGroup::MarkerGroupRect() {
  if (!_markerGroupRect) _markerGroupRect = object().get_component<rt::ui::RectTransform>();
  return _markerGroupRect.get();
}

}  // namespace game
