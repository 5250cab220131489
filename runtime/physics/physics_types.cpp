/*
 * Adds the five collider shapes, the rigid body and the character controller to the shared type
 * registry, each under a string equal to its C++ class name.
 */
#include "runtime/physics/physics_types.h"

#include "runtime/physics/character_controller.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"

namespace rt {

void register_physics_types() {
  TypeRegistry& r = TypeRegistry::get();
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<TerrainCollider>("TerrainCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<RigidBody>("RigidBody");
  r.add<CharacterController>("CharacterController");
}

}  // namespace rt
