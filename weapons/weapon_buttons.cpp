/*
 * Forwards both fire buttons through one lookup of the active gun, so a press does nothing when no
 * gun is on.
 */
#include "weapons/weapon_buttons.h"

#include "runtime/core/object.h"

namespace game {

void WeaponButtons::describe(rt::TypeBuilder<WeaponButtons>& t) {
  t.field("guns", &WeaponButtons::guns)
      .method("Fire", &WeaponButtons::Fire)
      .method("Fire2", &WeaponButtons::Fire2);
}

Weapon* WeaponButtons::active_gun() const {
  // Empty entries are skipped; if two guns are on, the lower index wins.
  for (const rt::Ref<Weapon>& gun : guns)
    if (gun && gun->is_active_and_enabled()) return gun.get();
  return nullptr;
}

void WeaponButtons::Fire() {
  if (Weapon* gun = active_gun()) gun->Fire();
}

void WeaponButtons::Fire2() {
  if (Weapon* gun = active_gun()) gun->Fire2();
}

}  // namespace game
