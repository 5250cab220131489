#pragma once
// Building Bullet shapes from what colliders ask for, and geometric helpers on those shapes.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>

#include "runtime/physics/collider.h"

namespace rt::physics_internal {

// A collider's Bullet shape, already scaled, and where it sits on its object.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null when the collider has nothing to build
  Vec3 anchor{0};    // the shape's origin in the object's local space, before scaling
  float volume = 0;  // cubic metres, for sharing a body's mass among its colliders
};

// Triangle-mesh trees shared by every collider of one mesh (each collider scales its own view).
class MeshShapeCache {
 public:
  MeshShapeCache();
  ~MeshShapeCache();
  // The tree for `mesh`, built on first use; null for a mesh without triangles.
  btBvhTriangleMeshShape* get(const std::shared_ptr<const MeshData>& mesh);
  void clear();

 private:
  struct Entry;
  std::unordered_map<const MeshData*, std::unique_ptr<Entry>> entries_;
};

// Builds the shape of `desc` at world `scale` (absolute values are used: mirroring is ignored).
BuiltShape build_shape(const ColliderShape& desc, Vec3 scale, MeshShapeCache& meshes);

// The point of `shape` (placed at `world`) nearest to `point`; `point` itself when inside.
Vec3 closest_point(const btCollisionShape& shape, const btTransform& world, Vec3 point);

}  // namespace rt::physics_internal
