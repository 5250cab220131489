#pragma once
// A ray-cast hit that may be kept past the frame it was cast in (the weapon's latest hit, the
// hit a bullet decal is laid on): what the ray met is held by weak reference, so a hit whose
// object has since been destroyed reads as having no object instead of dangling.

#include <optional>
#include <string>

#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigid_body.h"

namespace rt {

struct RayHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  // The object of the rigid body that owns the collider hit, else the collider's own object.
  Ref<Object> object;
  Ref<RigidBody> rigidbody;
  Ref<Collider> collider;

  // The hit of a ray cast; an empty hit when the ray met nothing.
  static RayHit from(const std::optional<RaycastHit>& hit);
};

// In content a hit is null (empty) or {"point": [x, y, z], "normal": [x, y, z], "distance": d};
// the dump adds the path of the object hit.
template <>
struct FieldTraits<RayHit> {
  static bool read(void* f, const Json& v, ReadContext& ctx, std::string& e);
  static void write(const void* f, Json& out);
  static void remap(void* f, const RemapTable& table);
  static const FieldOps& ops();
};

}  // namespace rt
