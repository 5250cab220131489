#pragma once
// The rectangle below the inner map that holds the marker icons; its pivot is the map's centre.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class MarkerGroup : public rt::Behaviour {
 public:
  // Its own rectangle, looked up the first time it is asked for; null if it has none.
  rt::ui::RectTransform* MarkerGroupRect();

 private:
  rt::Ref<rt::ui::RectTransform> _markerGroupRect;
};

}  // namespace game
