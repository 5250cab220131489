#include "weapons/register.h"

#include "runtime/core/fields.h"
#include "weapons/weapon.h"
#include "weapons/weapon_controller.h"

namespace game {

void register_weapon_types() {
  auto& r = rt::TypeRegistry::get();
  r.add<Weapon>("Weapon");
  r.add<WeaponController>("WeaponController");
}

}  // namespace game
