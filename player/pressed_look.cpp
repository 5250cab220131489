/*
 * Tints a button, saving its colour before the first write so that it can be restored.
 */
#include "player/pressed_look.h"

namespace game {

void PressedLook::show(const rt::Ref<rt::ui::Image>& button, bool pressed) {
  if (!button) return;
  if (!kept_) {
    normal_ = button->color;
    kept_ = true;
  }
  button->color = pressed ? kPressed : normal_;
}

}  // namespace game
