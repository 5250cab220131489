#pragma once
// The round area of the minimap inside its frame, where the marker icons are drawn.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class InnerMap : public rt::Behaviour {
 public:
  // Its own rectangle, looked up the first time it is asked for; null if it has none.
  rt::ui::RectTransform* InnerMapRect();
  // The radius of the area in its own units: the shorter distance from the pivot to the sides
  // through the lower-left corner (half the shorter side for a centred pivot); 0 without a
  // rectangle.
  float getMapRadius();

 private:
  rt::Ref<rt::ui::RectTransform> _innerMapRect;
};

}  // namespace game
