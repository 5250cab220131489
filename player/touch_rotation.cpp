#include "player/touch_rotation.h"

#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace game {

void TouchRotation::describe(rt::TypeBuilder<TouchRotation>& t) {
  t.field("rotationy", &TouchRotation::rotationy)
      .field("rotatespeedModifier", &TouchRotation::rotatespeedModifier);
}

void TouchRotation::on_fixed_step() {
  if (rt::input::touch_count() < 1) {
    transform().rotate({0, rt::delta_time() * kIdleSpinDegreesPerSecond, 0});
    return;
  }
  touch = rt::input::touch(0);
  // A touch that has just begun, rests, has ended or was cancelled turns nothing.
  if (touch.phase != rt::input::TouchPhase::kMoved) return;
  rotationy = rt::euler(0, -(touch.delta.x * rotatespeedModifier), 0);
  transform().set_rotation(rotationy * transform().rotation());
}

}  // namespace game
