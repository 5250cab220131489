#pragma once
// A launched grenade or missile that blows up: when its lifetime runs out, on a collision when
// set to, or when a guided missile comes close to its target. The blast damages every Health
// collider in its radius, pushes the bodies there away, spawns the effect and removes it.

#include "projectiles/detonation.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class Explosive : public rt::Behaviour {
 public:
  Detonation detonation = Detonation::TimeBased;
  rt::Ref<rt::Object> Effect;  // spawned at the detonation point; may be empty
  float lifeTime = 3;          // seconds of game time from the first frame to the timed blast
  int force = 0;               // strength of the push; the weapon sets it at launch
  int damage = 0;              // hit points taken from each Health; the weapon sets it at launch
  float blastRadius = 0;       // world units

  static void describe(rt::TypeBuilder<Explosive>& t);

  // Arms the timer: a delayed call of "Detonate".
  void on_start() override;
  void on_collision(const rt::Collision& collision) override;

  // The blast. Every call blasts again until the object is gone at the end of the frame.
  void Detonate();

 private:
  void blast_collider(rt::Object& o, rt::Vec3 centre) const;
};

}  // namespace game
