/*
 * Merges a count of fingers and a pad flag into one held state, and publishes the named input
 * button only when that merged state changes.
 */
#include "runtime/ui/virtual_button.h"

#include "runtime/input/input.h"
#include "runtime/ui/binding_call.h"

namespace rt::ui {

bool VirtualButton::on_pointer_down(const PointerEvent& /*event*/) {
  // Read before the count grows, so a second finger, or one joining the pad, publishes nothing.
  const bool was = is_held();
  ++presses_;
  if (!was) publish(true);
  return true;
}

void VirtualButton::on_pointer_up(const PointerEvent& /*event*/, bool /*over*/) {
  // A finger may lift after on_disable zeroed the count; going to -1 would leave the next press at
  // 0, not held.
  if (presses_ == 0) return;
  --presses_;
  if (!is_held()) publish(false);
}

void VirtualButton::set_pad_held(bool held) {
  if (held == pad_held_) return;
  const bool was = is_held();
  pad_held_ = held;
  if (is_held() != was) publish(is_held());
}

void VirtualButton::on_frame() {
  if (is_held()) call_binding(on_held, *this, "on_held");
}

void VirtualButton::on_disable() {
  // Must come before the fields are cleared, since is_held reads them.
  if (is_held()) publish(false);
  presses_ = 0;
  pad_held_ = false;
}

void VirtualButton::publish(bool held) {
  if (!button_name.empty()) input::set_button(button_name, held);
}

void VirtualButton::describe(TypeBuilder<VirtualButton>& t) {
  t.field("button_name", &VirtualButton::button_name)
      .field("on_held", &VirtualButton::on_held)
      .field("pad_button", &VirtualButton::pad_button)
      .check([](const VirtualButton& b) -> std::string {
        if (b.pad_button.empty() || input::pad_button_named(b.pad_button)) return {};
        return "pad_button: no pad button \"" + b.pad_button + "\"";
      });
}

}  // namespace rt::ui
