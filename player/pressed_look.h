#pragma once
// The look of an on-screen toggle (crouch, binoculars): lit while its state is on, as a pressed
// key stays down, so a thumb sees at a glance whether the hunter is crouched or glassing.

#include "runtime/core/object.h"
#include "runtime/ui/image.h"

namespace game {

// The warm, nearly opaque fill of a toggle that is on; its own colour, kept from the first
// call, when off.
class PressedLook {
 public:
  void show(const rt::Ref<rt::ui::Image>& button, bool pressed);

  static constexpr rt::Color kPressed{0.98f, 0.72f, 0.28f, 0.85f};

 private:
  rt::Color normal_{0, 0, 0, 0};
  bool kept_ = false;
};

}  // namespace game
