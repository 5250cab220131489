/*
 * Carries a rigid body's reads and pushes over to its Bullet body. Enabling the component hands it
 * to the backend; disabling or destroying it takes it out again. In between, calls fetch the
 * Bullet body through ready(), and without one reads return a fallback and pushes do nothing.
 * Velocity, force and torque calls also leave kinematic bodies alone. Angular speeds are degrees
 * on this side and radians in Bullet.
 */
#include "runtime/physics/rigid_body.h"

#include "runtime/core/object.h"
#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/bullet/convert.h"
#include "runtime/physics/physics_world.h"

namespace rt {

using physics_internal::to_bt;
using physics_internal::to_rt;

namespace {

// The Bullet body with the component's current fields applied, or null outside a physics world.
btRigidBody* ready(physics_internal::BodyProxy* proxy) {
  if (!proxy) return nullptr;
  PhysicsWorld* world = physics();
  return world ? world->backend().ready_body(*proxy) : nullptr;
}

// Bullet stores the inverse mass, with 0 for a body that forces cannot move; that gives mass 0
// here instead of a division by zero. An inverse mass of 0.25 gives 4.
float mass_of(const btRigidBody& r) {
  return r.getInvMass() > 0 ? 1 / r.getInvMass() : 0;
}

}  // namespace

RigidBody::~RigidBody() {
  if (!proxy_) return;
  if (PhysicsWorld* world = physics()) world->backend().remove_body(*this);
}

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angular_drag", &RigidBody::angular_drag)
      .field("use_gravity", &RigidBody::use_gravity)
      .field("is_kinematic", &RigidBody::is_kinematic)
      .field("freeze_rotation", &RigidBody::freeze_rotation);
}

void RigidBody::on_enable() {
  if (PhysicsWorld* world = physics()) world->backend().add_body(*this);
}

void RigidBody::on_disable() {
  if (!proxy_) return;
  if (PhysicsWorld* world = physics()) world->backend().remove_body(*this);
}

Vec3 RigidBody::velocity() const {
  const btRigidBody* r = ready(proxy_);
  return r ? to_rt(r->getLinearVelocity()) : Vec3(0);
}

void RigidBody::set_velocity(Vec3 velocity) {
  btRigidBody* r = ready(proxy_);
  if (!r || is_kinematic) return;
  r->setLinearVelocity(to_bt(velocity));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect.
  r->activate(true);
}

Vec3 RigidBody::angular_velocity() const {
  const btRigidBody* r = ready(proxy_);
  return r ? to_rt(r->getAngularVelocity()) * kRad2Deg : Vec3(0);
}

void RigidBody::set_angular_velocity(Vec3 degrees_per_second) {
  btRigidBody* r = ready(proxy_);
  if (!r || is_kinematic || freeze_rotation) return;
  r->setAngularVelocity(to_bt(degrees_per_second * kDeg2Rad));
  r->activate(true);
}

Vec3 RigidBody::world_center_of_mass() const {
  const btRigidBody* r = ready(proxy_);
  return r ? to_rt(r->getCenterOfMassPosition()) : transform().position();
}

void RigidBody::add_force(Vec3 force, ForceMode mode) {
  btRigidBody* r = ready(proxy_);
  if (!r || is_kinematic) return;
  const btVector3 f = to_bt(force);
  switch (mode) {
    case ForceMode::kForce:
      r->applyCentralForce(f);
      break;
    case ForceMode::kAcceleration:
      // Bullet divides a force by the mass, so multiplying first cancels that out: 3 metres per
      // second squared on a 2 kg body is applied as 6 newtons.
      r->applyCentralForce(f * mass_of(*r));
      break;
    case ForceMode::kImpulse:
      r->applyCentralImpulse(f);
      break;
    case ForceMode::kVelocityChange:
      r->applyCentralImpulse(f * mass_of(*r));
      break;
  }
  r->activate(true);
}

void RigidBody::add_force_at_position(Vec3 force, Vec3 position, ForceMode mode) {
  btRigidBody* r = ready(proxy_);
  if (!r || is_kinematic) return;
  const btVector3 f = to_bt(force);
  // Bullet takes the point relative to the centre of mass, in world axes. A push at x = 2 on a
  // body centred at x = 0.5 has an arm of 1.5.
  const btVector3 arm = to_bt(position) - r->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::kForce:
      r->applyForce(f, arm);
      break;
    case ForceMode::kAcceleration:
      r->applyForce(f * mass_of(*r), arm);
      break;
    case ForceMode::kImpulse:
      r->applyImpulse(f, arm);
      break;
    case ForceMode::kVelocityChange:
      r->applyImpulse(f * mass_of(*r), arm);
      break;
  }
  r->activate(true);
}

void RigidBody::add_torque(Vec3 torque, ForceMode mode) {
  btRigidBody* r = ready(proxy_);
  if (!r || is_kinematic) return;
  const btVector3 t = to_bt(torque);
  switch (mode) {
    case ForceMode::kForce:
      r->applyTorque(t);
      break;
    case ForceMode::kAcceleration: {
      const btMatrix3x3 inertia = r->getInvInertiaTensorWorld().inverse();
      r->applyTorque(inertia * (t * kDeg2Rad));
      break;
    }
    case ForceMode::kImpulse:
      r->applyTorqueImpulse(t);
      break;
    case ForceMode::kVelocityChange:
      // The change is already an angular speed, so it is added directly without the inertia: 90
      // degrees per second adds about 1.57 radians per second.
      if (!freeze_rotation) r->setAngularVelocity(r->getAngularVelocity() + t * kDeg2Rad);
      break;
  }
  r->activate(true);
}

void RigidBody::add_explosion_force(float strength, Vec3 centre, float radius,
                                    float upwards_modifier, ForceMode mode) {
  // A body from ready() also proves that proxy_ and physics() are not null, which the next line
  // relies on.
  if (!ready(proxy_) || is_kinematic) return;
  const Vec3 nearest = physics()->backend().closest_point_on_body(*proxy_, centre);
  const float d = distance(nearest, centre);
  // From the radius outwards the fall-off would be zero or negative, and a negative one would pull
  // the body in.
  if (radius > 0 && d >= radius) return;
  // With radius 10 and the nearest point 4 away the factor is 0.6, so a strength of 100 pushes
  // with 60.
  const float falloff = radius > 0 ? 1 - d / radius : 1;
  const Vec3 apparent = centre - vec3::up * upwards_modifier;
  Vec3 direction = normalized(nearest - apparent);
  // The nearest point can coincide with the apparent centre, which leaves no direction. The centre
  // of mass is tried next, then straight up.
  if (direction == vec3::zero) direction = normalized(world_center_of_mass() - apparent);
  if (direction == vec3::zero) direction = vec3::up;
  add_force_at_position(direction * (strength * falloff), nearest, mode);
}

bool RigidBody::is_sleeping() const {
  const btRigidBody* r = ready(proxy_);
  return r && !is_kinematic && !r->isActive();
}

void RigidBody::wake_up() {
  if (btRigidBody* r = ready(proxy_)) r->activate(true);
}

}  // namespace rt
