/*
 * Turns a key press into a list position that wraps at both ends, switches that entry on and the
 * others off, and restores the field of view read at start.
 */
#include "weapons/weapon_controller.h"

#include "runtime/input/input.h"

namespace game {
namespace {

constexpr const char* kNextGunKey = "e";
constexpr const char* kPreviousGunKey = "q";

}  // namespace

void WeaponController::describe(rt::TypeBuilder<WeaponController>& t) {
  t.field("weapons", &WeaponController::weapons)
      .field("index", &WeaponController::index)
      .field("camFOV", &WeaponController::camFOV)
      .field("cam", &WeaponController::cam);
}

void WeaponController::on_start() {
  index = 0;
  cam = rt::main_camera();
  if (cam) camFOV = cam->field_of_view;
}

void WeaponController::on_frame() {
  const int count = static_cast<int>(weapons.size());
  if (count == 0) return;  // nothing to switch between
  if (rt::input::key_down(kNextGunKey)) {
    switch_to((index + 1) % count);
  } else if (rt::input::key_down(kPreviousGunKey)) {
    // The remainder of a negative number stays negative in C++, so stepping back from 0 is its own
    // case: with 3 guns, 0 goes to 2.
    switch_to(index == 0 ? count - 1 : index - 1);
  }
}

void WeaponController::switch_to(int pos) {
  index = pos;
  activation(index);
  if (cam) cam->field_of_view = camFOV;
}

void WeaponController::activation(int pos) {
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
    // An empty entry still takes its turn in the cycle, and then no gun is on.
    if (weapons[i]) weapons[i]->set_active(i == pos);
  }
}

}  // namespace game
