#pragma once
// Drag to turn: horizontal finger drags turn its object about the world's vertical, and while no
// finger is on the screen it spins slowly (a model on show).

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/input/touch.h"

namespace game {

class TouchRotation : public rt::Behaviour {
 public:
  rt::input::Touch touch;            // the latest touch read (not content: a platform record)
  rt::Quat rotationy{1, 0, 0, 0};    // the turn computed from the latest drag
  float rotatespeedModifier = 0.7f;  // degrees of turn per pixel of horizontal drag

  static constexpr float kIdleSpinDegreesPerSecond = 10;

  static void describe(rt::TypeBuilder<TouchRotation>& t);

  void on_fixed_step() override;
};

}  // namespace game
