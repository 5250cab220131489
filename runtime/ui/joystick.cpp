/*
 * Turns a held touch into two input axes. The press captures the stick's centre, the inverse of
 * its screen map and the handle's rest position, and every drag is measured against those until
 * release or disabling recentres it.
 */
#include "runtime/ui/joystick.h"

#include "runtime/core/object.h"
#include "runtime/input/input.h"

namespace rt::ui {

bool Joystick::on_pointer_down(const PointerEvent& event) {
  if (dragging_) return false;  // one finger at a time
  const RectFrame f = frame_of(object());
  dragging_ = true;
  centre_ = f.screen_center();
  screen_to_stick_ = f.to_screen.inverse();
  // Read before follow() moves the handle, since each later position is this rest plus an offset.
  if (RectTransform* h = handle.get()) handle_rest_ = h->anchored_position;
  follow(event.position);
  return true;
}

void Joystick::on_pointer_drag(const PointerEvent& event) {
  if (dragging_) follow(event.position);
}

void Joystick::on_pointer_up(const PointerEvent& /*event*/, bool /*over*/) {
  recentre();
}

void Joystick::on_disable() {
  if (dragging_) recentre();
}

void Joystick::follow(Vec2 screen_point) {
  Vec2 offset = screen_to_stick_.apply_vector(screen_point - centre_);
  if (axes == JoystickAxes::kOnlyVertical) offset.x = 0;
  if (axes == JoystickAxes::kOnlyHorizontal) offset.y = 0;
  const float range = movement_range > 0 ? movement_range : 1;
  // With a range of 100, an offset of (300, 400) has length 500, becomes (60, 80) and publishes
  // (0.6, 0.8).
  if (glm::length(offset) > range) offset = glm::normalize(offset) * range;
  if (RectTransform* h = handle.get()) h->anchored_position = handle_rest_ + offset;
  publish(offset / range);
}

void Joystick::publish(Vec2 v) {
  value_ = v;
  // An axis the stick does not drive is left unwritten, not zeroed, so its name keeps whatever
  // value it has.
  if (axes != JoystickAxes::kOnlyVertical) input::set_axis(horizontal_axis, v.x);
  if (axes != JoystickAxes::kOnlyHorizontal) input::set_axis(vertical_axis, v.y);
}

void Joystick::recentre() {
  if (!dragging_) return;
  dragging_ = false;
  if (RectTransform* h = handle.get()) h->anchored_position = handle_rest_;
  publish(Vec2(0));
}

void Joystick::describe(TypeBuilder<Joystick>& t) {
  t.field("movement_range", &Joystick::movement_range)
      .field("axes", &Joystick::axes)
      .field("horizontal_axis", &Joystick::horizontal_axis)
      .field("vertical_axis", &Joystick::vertical_axis)
      .field("handle", &Joystick::handle);
}

}  // namespace rt::ui
