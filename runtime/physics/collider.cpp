/*
 * Ties a collider's place in the physics world to its enabled state and its lifetime.
 */
#include "runtime/physics/collider.h"

#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/physics_world.h"

namespace rt {

Collider::~Collider() {
  // Without a proxy there is nothing to remove, as after an earlier on_disable.
  if (!proxy_) return;
  if (PhysicsWorld* world = physics()) world->backend().remove_collider(*this);
}

void Collider::on_enable() {
  if (PhysicsWorld* world = physics()) world->backend().add_collider(*this);
}

void Collider::on_disable() {
  if (!proxy_) return;
  if (PhysicsWorld* world = physics()) world->backend().remove_collider(*this);
}

bool Collider::has_shape(const ColliderShape& built) const {
  return shape() == built;
}

RigidBody* Collider::attached_rigidbody() const {
  // The proxy's body is the backend's record; its own `body` is the component.
  return proxy_ && proxy_->body ? proxy_->body->body : nullptr;
}

}  // namespace rt
