/*
 * Adds eight component classes to the type registry, each under its own class name as text.
 * Surface and ImpactSound share one header, so seven headers supply the eight.
 */
#include "projectiles/register.h"

#include "projectiles/bullet_script.h"
#include "projectiles/explode.h"
#include "projectiles/explosive.h"
#include "projectiles/explossion_truw.h"
#include "projectiles/generic_bullet.h"
#include "projectiles/impact_sound.h"
#include "projectiles/missile_guidance.h"
#include "runtime/core/fields.h"

namespace game {

void register_projectile_types() {
  auto& r = rt::TypeRegistry::get();
  r.add<BulletScript>("BulletScript");
  r.add<ExplossionTruw>("ExplossionTruw");
  r.add<GenericBullet>("GenericBullet");
  r.add<MissileGuidance>("MissileGuidance");
  r.add<Explosive>("Explosive");
  r.add<Explode>("Explode");
  r.add<Surface>("Surface");
  r.add<ImpactSound>("ImpactSound");
}

}  // namespace game
