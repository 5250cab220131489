/*
 * Turns pointer presses into clicks and a tint. Presses are counted as touches go down and up,
 * state() derives the look from that count and the flags, and on_late_frame() applies the matching
 * colour. A release over the button goes through click(), which does the final check before
 * calling the binding.
 */
#include "runtime/ui/button.h"

#include "runtime/core/object.h"
#include "runtime/input/game_pad.h"
#include "runtime/ui/binding_call.h"

namespace rt::ui {

ButtonState Button::state() const {
  if (!interactable) return ButtonState::kDisabled;
  // A press outranks hover and focus, and being disabled outranks all three.
  if (presses_ > 0) return ButtonState::kPressed;
  return hovered_ || focused_ ? ButtonState::kHighlighted : ButtonState::kNormal;
}

void Button::click() {
  if (interactable && is_active_and_enabled()) call_binding(on_click, *this, "on_click");
}

bool Button::on_pointer_down(const PointerEvent& /*event*/) {
  ++presses_;
  return true;
}

void Button::on_pointer_up(const PointerEvent& /*event*/, bool over) {
  // on_disable() may have zeroed the count while a finger was still down; going to -1 here would
  // hide the next press.
  if (presses_ > 0) --presses_;
  if (over) click();
}

void Button::on_disable() {
  presses_ = 0;
  hovered_ = false;
  focused_ = false;
  if (Graphic* g = graphic()) g->set_tint(normal_color);
}

void Button::on_late_frame() {
  Graphic* g = graphic();
  if (!g) return;
  switch (state()) {
    case ButtonState::kNormal:
      g->set_tint(normal_color);
      break;
    case ButtonState::kHighlighted:
      g->set_tint(highlighted_color);
      break;
    case ButtonState::kPressed:
      g->set_tint(pressed_color);
      break;
    case ButtonState::kDisabled:
      g->set_tint(disabled_color);
      break;
  }
}

Graphic* Button::graphic() const {
  if (Graphic* g = target_graphic.get()) return g;
  return object().get_component<Graphic>();
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("on_click", &Button::on_click)
      .field("interactable", &Button::interactable)
      .field("target_graphic", &Button::target_graphic)
      .field("normal_color", &Button::normal_color)
      .field("highlighted_color", &Button::highlighted_color)
      .field("pressed_color", &Button::pressed_color)
      .field("disabled_color", &Button::disabled_color)
      .field("pad_buttons", &Button::pad_buttons)
      .field("focusable", &Button::focusable)
      .check([](const Button& b) -> std::string {
        // Reports the first name that is no known pad button.
        for (const std::string& name : b.pad_buttons)
          if (!input::pad_button_named(name)) return "pad_buttons: no pad button \"" + name + "\"";
        return {};
      });
}

}  // namespace rt::ui
