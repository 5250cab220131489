#pragma once
// The base of every collider: a shape on an object that rays, overlaps and other colliders meet.
// A collider uses its object's layer and world scale; on an object with a RigidBody, or below one,
// it is part of that body.

#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/heightmap.h"
#include "runtime/core/mesh_data.h"

namespace rt {

class RigidBody;
namespace physics_internal {
class Backend;
struct ColliderProxy;
}  // namespace physics_internal

// The shape a collider asks for, in its object's local space before scaling. The physics world
// rebuilds the collider whenever this (or the object's scale or layer) changes.
struct ColliderShape {
  enum class Kind { kBox, kSphere, kCapsule, kTerrain, kMesh };
  Kind kind = Kind::kBox;
  Vec3 center{0};
  Vec3 size{1};                                // box: full extents
  float radius = 0.5f;                         // sphere, capsule
  float height = 2;                            // capsule: end to end, caps included
  int direction = 1;                           // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const HeightMap> heightmap;  // terrain: the grid starts at local (0, 0, 0)
  std::shared_ptr<const MeshData> mesh;        // triangle mesh
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // A trigger reports contacts but blocks nothing, and rays pass through it.
  bool is_trigger = false;

  // What to build; read by the physics world whenever it syncs with the scene.
  virtual ColliderShape shape() const = 0;
  // Whether shape() would now give `built`, a shape this collider's shape() gave earlier. Every
  // sync asks this of every collider, so the shapes compare the fields they set in place instead
  // of making a ColliderShape (the fields a kind leaves alone hold their defaults in `built`).
  virtual bool has_shape(const ColliderShape& built) const;
  // The rigid body this collider moves with (on its object or an ancestor), or null.
  RigidBody* attached_rigidbody() const;

  // Colliders join the physics world while they are active and enabled.
  void on_enable() final;
  void on_disable() final;

 protected:
  template <class T>
  static void describe_collider(TypeBuilder<T>& t) {
    t.field("is_trigger", &Collider::is_trigger);
  }
  // The physics world's record of this collider, or null while it holds none.
  physics_internal::ColliderProxy* physics_proxy() const { return proxy_; }

 private:
  friend class physics_internal::Backend;
  physics_internal::ColliderProxy* proxy_ = nullptr;  // set while the physics world holds it
};

}  // namespace rt
