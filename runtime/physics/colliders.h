#pragma once
// The collider shapes content places on objects: box, sphere, capsule, terrain and triangle mesh.

#include "runtime/core/asset.h"
#include "runtime/physics/collider.h"

namespace rt {

// An oriented box around `center`.
class BoxCollider : public Collider {
 public:
  Vec3 center{0};
  Vec3 size{1};
  static void describe(TypeBuilder<BoxCollider>& t);
  ColliderShape shape() const override;
  bool has_shape(const ColliderShape& built) const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  static void describe(TypeBuilder<SphereCollider>& t);
  ColliderShape shape() const override;
  bool has_shape(const ColliderShape& built) const override;
};

// A capsule along one local axis; `height` runs end to end, the caps included.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0: x, 1: y, 2: z
  static void describe(TypeBuilder<CapsuleCollider>& t);
  ColliderShape shape() const override;
  bool has_shape(const ColliderShape& built) const override;
};

// The ground of a mission: the height map's grid from the object's origin along +x and +z.
class TerrainCollider : public Collider {
 public:
  AssetRef<HeightMap> heightmap;
  static void describe(TypeBuilder<TerrainCollider>& t);
  ColliderShape shape() const override;
  bool has_shape(const ColliderShape& built) const override;
};

// Static scenery of arbitrary shape (rocks, buildings). Meant for static and kinematic objects:
// two triangle meshes never collide with each other.
class MeshCollider : public Collider {
 public:
  AssetRef<MeshData> mesh;
  static void describe(TypeBuilder<MeshCollider>& t);
  ColliderShape shape() const override;
  bool has_shape(const ColliderShape& built) const override;
};

}  // namespace rt
