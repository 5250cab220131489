#pragma once
// Marks content places on UI elements for the layout check (tundra --check-layout). They change
// nothing in play.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace rt::ui {

// The element and everything below it are scenery (peaks, glows, bands behind a screen): they
// may run off the screen and under a notch, and no rule of the layout check looks at them.
class Backdrop : public Behaviour {
 public:
  static void describe(TypeBuilder<Backdrop>& /*t*/) {}
};

// A control the thumb works in the heat of play (fire, the bullet-camera shot): it needs a
// bigger touch target than a menu button. Virtual buttons (fire, jump) count without it.
class PrimaryControl : public Behaviour {
 public:
  static void describe(TypeBuilder<PrimaryControl>& /*t*/) {}
};

}  // namespace rt::ui
