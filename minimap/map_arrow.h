#pragma once
// The player's arrow at the centre of the minimap.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class MapArrow : public rt::Behaviour {
 public:
  // Its own rectangle, looked up until found and then kept; null (with an error line in the
  // debug log) while its object has none.
  rt::ui::RectTransform* ArrowRect();
  // Turns the arrow on screen to `quat` (its turn about the screen's normal), whatever the map's
  // own turn.
  void rotate(rt::Quat quat);

 private:
  rt::Ref<rt::ui::RectTransform> _arrowRect;
};

}  // namespace game
