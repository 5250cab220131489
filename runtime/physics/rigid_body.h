#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under gravity, forces
// and contacts, or, when kinematic, follow its transform and push dynamic bodies out of the way.

#include "runtime/core/behaviour.h"

namespace rt {

namespace physics_internal {
class Backend;
struct BodyProxy;
}  // namespace physics_internal

// How a force given to a rigid body is applied.
enum class ForceMode {
  kForce,          // newtons, over the next physics step
  kAcceleration,   // metres per second squared over the next step, whatever the mass
  kImpulse,        // newton seconds, at once
  kVelocityChange  // metres per second, at once, whatever the mass
};

class RigidBody : public Behaviour {
 public:
  ~RigidBody() override;

  float mass = 1;              // kilograms
  float drag = 0;              // linear damping: the speed falls by drag x dt per step
  float angular_drag = 0.05f;  // the same for the turning speed
  bool use_gravity = true;
  bool is_kinematic = false;  // moved by its transform only; forces do nothing
  bool freeze_rotation = false;

  static void describe(TypeBuilder<RigidBody>& t);

  // Metres per second.
  Vec3 velocity() const;
  void set_velocity(Vec3 velocity);
  // Degrees per second about each world axis.
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 degrees_per_second);
  // The centre of mass in world space (from the colliders' volumes; the origin without any).
  Vec3 world_center_of_mass() const;

  void add_force(Vec3 force, ForceMode mode = ForceMode::kForce);
  // A force at a world point: it pushes and turns the body.
  void add_force_at_position(Vec3 force, Vec3 position, ForceMode mode = ForceMode::kForce);
  // Newton metres (kForce), newton metre seconds (kImpulse), or, whatever the mass, degrees per
  // second squared (kAcceleration) and degrees per second (kVelocityChange).
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::kForce);
  // A blast at `centre`: pushes along the line from the centre to the body's closest point with
  // `strength` falling off linearly to zero at `radius` (no fall-off when radius <= 0).
  // `upwards_modifier` lowers the apparent centre for the direction, so bodies are thrown up.
  void add_explosion_force(float strength, Vec3 centre, float radius, float upwards_modifier = 0,
                           ForceMode mode = ForceMode::kForce);

  // A body at rest for a while sleeps until something touches or pushes it.
  bool is_sleeping() const;
  void wake_up();

  // Bodies join the physics world while they are active and enabled.
  void on_enable() final;
  void on_disable() final;

 private:
  friend class physics_internal::Backend;
  physics_internal::BodyProxy* proxy_ = nullptr;  // set while the physics world holds it
};

}  // namespace rt
