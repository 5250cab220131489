/*
 * Places a decal where a shot hit, parented to the hit object, and destroys its own object once
 * dieTime has passed; the decal is a separate object and is not removed here.
 */
#include "projectiles/generic_bullet.h"

#include "runtime/core/engine.h"

namespace game {

void GenericBullet::on_create() {
  t = static_cast<float>(rt::time());
}

void GenericBullet::on_start() {
  rt::Object* surface = target.object.get();
  if (!surface || !bulletHoleDecal) return;
  const rt::Vec3 where = target.point + target.normal * decalDistance;
  rt::Object* hole = rt::spawn(*bulletHoleDecal, where, rt::look_rotation(target.normal));
  // The hole moves with what was hit.
  if (hole) hole->set_parent(surface, true);
}

void GenericBullet::on_frame() {
  if (static_cast<float>(rt::time()) - t >= static_cast<float>(dieTime)) rt::destroy(&object());
}

}  // namespace game
