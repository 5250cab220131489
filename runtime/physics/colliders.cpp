/*
 * Gives each concrete collider its serialised fields, its shape description and a quick test for
 * change. shape() copies the fields into a ColliderShape, and has_shape() compares the same fields
 * in place. The two must stay in step: a field missing from has_shape() would let a change go
 * unnoticed by the sync.
 */
#include "runtime/physics/colliders.h"

namespace rt {

namespace {
using Kind = ColliderShape::Kind;
}  // namespace

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  describe_collider(t);
  t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kBox;
  s.center = center;
  s.size = size;
  return s;
}

bool BoxCollider::has_shape(const ColliderShape& s) const {
  // The comparison is exact, so the smallest edit counts as a change, and a NaN never matches even
  // itself.
  return s.kind == Kind::kBox && s.center == center && s.size == size;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  describe_collider(t);
  t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kSphere;
  s.center = center;
  s.radius = radius;
  return s;
}

bool SphereCollider::has_shape(const ColliderShape& s) const {
  return s.kind == Kind::kSphere && s.center == center && s.radius == radius;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  describe_collider(t);
  t.field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kCapsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  // Copied unclamped, so that has_shape() compares like with like; build_capsule limits it, and a
  // direction of 5 builds along z.
  s.direction = direction;
  return s;
}

bool CapsuleCollider::has_shape(const ColliderShape& s) const {
  return s.kind == Kind::kCapsule && s.center == center && s.radius == radius &&
         s.height == height && s.direction == direction;
}

void TerrainCollider::describe(TypeBuilder<TerrainCollider>& t) {
  describe_collider(t);
  t.field("heightmap", &TerrainCollider::heightmap);
}

ColliderShape TerrainCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kTerrain;
  s.heightmap = heightmap.shared();
  return s;
}

bool TerrainCollider::has_shape(const ColliderShape& s) const {
  // Compares which map it is, not its heights: cheap at any size, but heights edited in place do
  // not show as a change.
  return s.kind == Kind::kTerrain && s.heightmap == heightmap.shared();
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  describe_collider(t);
  t.field("mesh", &MeshCollider::mesh);
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kMesh;
  s.mesh = mesh.shared();
  return s;
}

bool MeshCollider::has_shape(const ColliderShape& s) const {
  // By identity again; `s` shares ownership of its mesh, so a new mesh cannot turn up at the old
  // address.
  return s.kind == Kind::kMesh && s.mesh == mesh.shared();
}

}  // namespace rt
