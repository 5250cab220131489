/*
 * Funnels a delayed call, a collision and direct calls from other code into one blast, Detonate.
 * It finds the colliders within the radius, hands each one's object to blast_collider, then spawns
 * the effect and destroys its own object. The timer is armed in every mode; the mode is checked
 * only on collisions.
 */
#include "projectiles/explosive.h"

#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigid_body.h"
#include "targets/receivers.h"

namespace game {
namespace {

constexpr float kUpwardsModifier = 1;

}  // namespace

void Explosive::describe(rt::TypeBuilder<Explosive>& t) {
  t.field("detonation", &Explosive::detonation)
      .field("Effect", &Explosive::Effect)
      .field("lifeTime", &Explosive::lifeTime)
      .field("force", &Explosive::force)
      .field("damage", &Explosive::damage)
      .field("blastRadius", &Explosive::blastRadius)
      .method("Detonate", &Explosive::Detonate);
}

void Explosive::on_start() {
  // Finds the method by this string, so it must match the name given in describe.
  invoke("Detonate", lifeTime);
}

void Explosive::on_collision(const rt::Collision& /*collision*/) {
  if (detonation == Detonation::CollisionBased) Detonate();
}

void Explosive::Detonate() {
  const rt::Vec3 centre = transform().position();
  // Each collider on its own: an object with two colliders in reach is hit twice.
  for (rt::Collider* c : rt::overlap_sphere(centre, blastRadius))
    blast_collider(c->object(), centre);
  if (Effect) rt::spawn(*Effect, centre, rt::identity_rotation());
  rt::destroy(&object());
}

void Explosive::blast_collider(rt::Object& o, rt::Vec3 centre) const {
  // Damage is the full amount anywhere in the radius, and an object without Health can still be
  // pushed.
  if (Health* body = o.get_component<Health>()) body->ReduceHealth(damage);
  if (rt::RigidBody* rb = o.get_component<rt::RigidBody>())
    rb->add_explosion_force(static_cast<float>(force), centre, blastRadius, kUpwardsModifier,
                            rt::ForceMode::kImpulse);
}

}  // namespace game
