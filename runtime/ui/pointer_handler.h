#pragma once
// What UI controls implement to take touches: the UI system hands each touch to the control under
// it when it begins, and that control alone hears of it until it ends.

#include "runtime/math/math.h"

namespace rt::ui {

struct PointerEvent {
  int touch_id = 0;
  Vec2 position{0};        // screen points: pixels from the bottom-left
  Vec2 delta{0};           // movement since the last frame
  Vec2 press_position{0};  // where the touch began
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // A touch began on the control. Returning false lets it go (to nobody: it still stops here).
  virtual bool on_pointer_down(const PointerEvent& event) = 0;
  // Every frame while the touch is held, moving or not.
  virtual void on_pointer_drag(const PointerEvent& /*event*/) {}
  // The touch ended (or was cancelled, or the control went away); `over`: it ended over the
  // control, which makes a click.
  virtual void on_pointer_up(const PointerEvent& event, bool over) = 0;
};

}  // namespace rt::ui
