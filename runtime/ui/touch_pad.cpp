/*
 * A press claims the pad and zeroes both axes, each drag overwrites them with that event's
 * movement, and release or disabling zeroes them again. held_ gates every step, so an idle pad
 * never writes to the axes.
 */
#include "runtime/ui/touch_pad.h"

#include "runtime/core/object.h"
#include "runtime/input/desktop_mapping.h"
#include "runtime/input/input.h"
#include "runtime/ui/rect_transform.h"

namespace rt::ui {

bool TouchPad::on_pointer_down(const PointerEvent& /*event*/) {
  if (held_) return false;  // one finger at a time
  held_ = true;
  publish(Vec2(0));
  return true;
}

void TouchPad::on_pointer_drag(const PointerEvent& event) {
  if (!held_) return;
  // Dividing by the scale turns pixels into canvas units: at scale 2, a move of 10 pixels counts
  // as 5. A scale that is not positive is treated as 1.
  const float scale = frame_of(object()).canvas_scale;
  const Vec2 units = event.delta / (scale > 0 ? scale : 1);
  publish(units * input::kMouseAxisPerPixel * Vec2(x_sensitivity, y_sensitivity));
}

void TouchPad::on_pointer_up(const PointerEvent& /*event*/, bool /*over*/) {
  if (!held_) return;
  held_ = false;
  publish(Vec2(0));
}

void TouchPad::on_disable() {
  on_pointer_up({}, false);
}

void TouchPad::publish(Vec2 v) {
  input::set_axis(horizontal_axis, v.x);
  input::set_axis(vertical_axis, v.y);
}

void TouchPad::describe(TypeBuilder<TouchPad>& t) {
  t.field("horizontal_axis", &TouchPad::horizontal_axis)
      .field("vertical_axis", &TouchPad::vertical_axis)
      .field("x_sensitivity", &TouchPad::x_sensitivity)
      .field("y_sensitivity", &TouchPad::y_sensitivity);
}

}  // namespace rt::ui
