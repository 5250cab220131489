#include "runtime/navigation/nav_scene_geometry.h"

#include "runtime/core/object.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigid_body.h"

namespace rt {
namespace {

// An enabled rigid body on the object or above it moves its colliders (the physics world may not
// hold them yet when the scene has just been built, so this does not ask it).
bool moves_with_a_body(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    for (const RigidBody* body : o->get_components<RigidBody>())
      if (body->enabled()) return true;
  return false;
}

// The player's controller is a collider too, but it walks: it is no wall.
bool is_static_solid(const Collider& collider) {
  return collider.is_active_and_enabled() && !collider.is_trigger &&
         !dynamic_cast<const CharacterController*>(&collider);
}

void add_shape(const ColliderShape& s, const Mat4& to_world, NavGeometry& geometry) {
  switch (s.kind) {
    case ColliderShape::Kind::kBox:
      geometry.add_box(to_world, s.center, s.size);
      break;
    case ColliderShape::Kind::kSphere:
      geometry.add_sphere(to_world, s.center, s.radius);
      break;
    case ColliderShape::Kind::kCapsule:
      geometry.add_capsule(to_world, s.center, s.radius, s.height, s.direction);
      break;
    case ColliderShape::Kind::kTerrain:
      if (s.heightmap) geometry.add_height_map(*s.heightmap, to_world);
      break;
    case ColliderShape::Kind::kMesh:
      if (s.mesh) geometry.add_mesh(*s.mesh, to_world);
      break;
  }
}

}  // namespace

void gather_static_geometry(Scene& scene, NavGeometry& geometry) {
  scene.for_each_object([&geometry](Object& object) {
    if (!object.active_in_hierarchy()) return;
    const std::vector<Collider*> colliders = object.get_components<Collider>();
    if (colliders.empty() || object.get_component_in_parent<NavMeshAgent>() ||
        moves_with_a_body(object))
      return;
    const Mat4& to_world = object.transform().local_to_world();
    for (const Collider* c : colliders)
      if (is_static_solid(*c)) add_shape(c->shape(), to_world, geometry);
  });
}

}  // namespace rt
