/*
 * Adds the weapon behaviours, and the bullet the ray guns use, to the shared type registry, each
 * under a text name.
 */
#include "weapons/register.h"

#include "projectiles/generic_bullet.h"
#include "runtime/core/fields.h"
#include "weapons/casing.h"
#include "weapons/casing_ejector.h"
#include "weapons/gun_kick.h"
#include "weapons/landing_mark.h"
#include "weapons/weapon.h"
#include "weapons/weapon_buttons.h"
#include "weapons/weapon_controller.h"
#include "weapons/wind.h"
#include "weapons/wind_readout.h"

namespace game {

void register_weapon_types() {
  auto& r = rt::TypeRegistry::get();
  // The name is a separate string, so renaming a C++ class leaves its registered name alone;
  // whatever looks a type up by name depends on that text staying the same.
  r.add<Weapon>("Weapon");
  r.add<WeaponController>("WeaponController");
  r.add<WeaponButtons>("WeaponButtons");
  r.add<LandingMark>("LandingMark");
  r.add<GunKick>("GunKick");
  r.add<CasingEjector>("CasingEjector");
  r.add<Casing>("Casing");
  r.add<Wind>("Wind");
  r.add<WindReadout>("WindReadout");
  // The ray guns' decal bullet; registering it again from the projectiles is harmless.
  r.add<GenericBullet>("GenericBullet");
}

}  // namespace game
