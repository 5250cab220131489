/*
 * Counts fingers and publishes only when the count leaves or reaches zero: with two down and one
 * lifted, the button stays held.
 */
#include "runtime/ui/virtual_button.h"

#include "runtime/input/input.h"
#include "runtime/ui/binding_call.h"

namespace rt::ui {

bool VirtualButton::on_pointer_down(const PointerEvent& /*event*/) {
  if (presses_++ == 0) publish(true);
  return true;
}

void VirtualButton::on_pointer_up(const PointerEvent& /*event*/, bool /*over*/) {
  // The check for > 0 keeps a release that arrives after on_disable from driving the count
  // negative.
  if (presses_ > 0 && --presses_ == 0) publish(false);
}

void VirtualButton::on_frame() {
  if (is_held()) call_binding(on_held, *this, "on_held");
}

void VirtualButton::on_disable() {
  if (presses_ > 0) publish(false);
  presses_ = 0;
}

void VirtualButton::publish(bool held) {
  if (!button_name.empty()) input::set_button(button_name, held);
}

void VirtualButton::describe(TypeBuilder<VirtualButton>& t) {
  t.field("button_name", &VirtualButton::button_name).field("on_held", &VirtualButton::on_held);
}

}  // namespace rt::ui
