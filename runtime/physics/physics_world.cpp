/*
 * Puts a thin front over the Bullet backend: a world object forwards steps, gravity and queries to
 * it, and a file-level pointer names the world in use. The constructor sets that pointer and the
 * destructor clears it. The free query functions go through it, so they give empty results when
 * there is no world.
 */
#include "runtime/physics/physics_world.h"

#include <cassert>

#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/bullet/convert.h"

namespace rt {

namespace {
PhysicsWorld* g_current = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<physics_internal::Backend>()) {
  assert(!g_current && "only one physics world at a time");
  g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
  // At shutdown the engine may already be gone, so it is asked only while it exists. The world
  // leaves the engine's systems before its backend is emptied.
  if (Engine::exists()) Engine::get().remove_system(this);
  backend_->clear();
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* physics() {
  return g_current;
}

Vec3 PhysicsWorld::gravity() const {
  return physics_internal::to_rt(backend_->world().getGravity());
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
  backend_->set_gravity(gravity);
}

void PhysicsWorld::scene_unloading(Scene& /*scene*/) {
  backend_->clear();
}

void PhysicsWorld::physics_step(double dt) {
  backend_->step(dt);
}

void PhysicsWorld::contacts_step() {
  backend_->dispatch_contacts();
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                uint32_t layer_mask) {
  return backend_->raycast(origin, direction, max_distance, layer_mask);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(Vec3 centre, float radius,
                                                    uint32_t layer_mask) {
  return backend_->overlap_sphere(centre, radius, layer_mask);
}

void PhysicsWorld::sync_transforms() {
  backend_->sync();
}

btCollisionWorld* PhysicsWorld::native_world() {
  // The caller will read Bullet's world directly, past the backend's own queries, so the backend
  // is brought up to date first.
  backend_->ensure_current();
  return &backend_->world();
}

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                  uint32_t layer_mask) {
  PhysicsWorld* world = physics();
  if (!world) return std::nullopt;
  return world->raycast(origin, direction, max_distance, layer_mask);
}

std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask) {
  PhysicsWorld* world = physics();
  if (!world) return {};
  return world->overlap_sphere(centre, radius, layer_mask);
}

}  // namespace rt
