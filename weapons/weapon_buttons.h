#pragma once
// The controls overlay's two fire buttons, shared by every gun the player may carry: each press
// goes to the gun that is switched on.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "weapons/weapon.h"

namespace game {

class WeaponButtons : public rt::Behaviour {
 public:
  std::vector<rt::Ref<Weapon>> guns;  // every gun of the mission scene, by gun index

  static void describe(rt::TypeBuilder<WeaponButtons>& t);

  // The fire button, every frame while it is held.
  void Fire();
  // The bullet-camera button, once per tap.
  void Fire2();

 private:
  // The first gun whose object is on, or null.
  Weapon* active_gun() const;
};

}  // namespace game
