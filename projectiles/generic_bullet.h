#pragma once
// What an instant shot leaves behind: it lays a bullet-hole decal on the surface the shot hit
// and removes itself after a few seconds. The weapon hands it the hit right after spawning it.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/ray_hit.h"

namespace game {

class GenericBullet : public rt::Behaviour {
 public:
  rt::RayHit target;                    // the hit of the shot that spawned this object
  rt::Ref<rt::Object> bulletHoleDecal;  // laid on the hit surface
  float decalDistance = 0.1f;           // lift off the surface along its normal
  int dieTime = 2;                      // whole seconds after creation until it removes itself
  float t = 0;                          // game time at creation

  static void describe(rt::TypeBuilder<GenericBullet>& b) {
    b.field("target", &GenericBullet::target)
        .field("bulletHoleDecal", &GenericBullet::bulletHoleDecal)
        .field("decalDistance", &GenericBullet::decalDistance)
        .field("dieTime", &GenericBullet::dieTime)
        .field("t", &GenericBullet::t);
  }

  void on_create() override;
  // Lays the decal: the weapon has filled in `target` by now.
  void on_start() override;
  void on_frame() override;
};

}  // namespace game
