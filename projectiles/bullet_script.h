#pragma once
// The bullet of the bullet-camera shot: it moves itself, finding what it meets with one ray per
// frame exactly as long as that frame's travel, takes 1000 hit points from the animal it hits,
// slows the game down for the kill and can home on a target. The follow camera finds it by its
// tag "Bullet".

#include <functional>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/ray_hit.h"

namespace game {

class BulletScript : public rt::Behaviour {
 public:
  float speed = 1000;     // world units per second; Speedincrese and ExplossionTruw change it
  int layerMask = 0;      // bit n set: the flight ray hits layer n; 0 hits nothing
  float maxLifeTime = 3;  // seconds after creation at which the bullet removes itself
  rt::Ref<rt::Object> hitEffect;                      // spawned where a homing bullet ends
  rt::Ref<rt::Object> BloodEffects;                   // spawned where the bullet hits an animal
  rt::RayHit hit;                                     // the last flight ray that hit something
  rt::Quat targetRotation = rt::identity_rotation();  // the last rotation facing the target
  rt::Ref<rt::Object> target;                         // the homing target; empty until SetAsHoming
  float homingTrackingSpeed = 3;   // turn-rate factor of the homing step, per second
  float minDistToDetonate = 0.5f;  // detonation distance SetAsHoming puts into effect
  float minDistToDetonateSqr = 0;  // square of the distance in effect; 0: never by distance

  static void describe(rt::TypeBuilder<BulletScript>& t);

  void on_create() override;
  void on_frame() override;

  // Turns the bullet toward `t` from the next flight step on, detonating near it.
  void SetAsHoming(rt::Transform& t);
  // Sets the detonation distance in effect until the next SetAsHoming.
  void SetDistToDetonate(float x);
  // Told once when the flight ends, with or without a kill (the gun whose camera shot this is).
  using FlightEnded = std::function<void(bool killed)>;
  // Sets who hears the end of the flight; at once if it has ended already (the first ray, cast at
  // creation, hit). A callback, so that the bullet need not know the gun.
  void set_shooter(FlightEnded on_end);

  // Damage, blood, the slow motion and the end of the bullet, all at once when begun.
  rt::Routine ApplyDamage();
  // Removes the bullet after maxLifeTime, with the hit effect when it still homes on a target.
  rt::Routine SetTimeToDestroy();
  // Drops the speed to 50 after 2.5 s; one is begun with every flight step.
  rt::Routine Speedincrese();

 private:
  // One frame's travel: the ray, the hit or the move, then two homing passes.
  void Move();
  void home();
  // The flight is over (the bullet is being destroyed); the shooter hears it once.
  void end_flight(bool killed);

  enum class Flight { kFlying, kKilled, kMissed };

  rt::Transform* myTransform = nullptr;  // the bullet's own transform, cached at creation
  FlightEnded shooter_;                  // set by the camera shot right after the spawn
  Flight flight_ = Flight::kFlying;
};

}  // namespace game
