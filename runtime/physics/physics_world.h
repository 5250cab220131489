#pragma once
// The physics of the scene, on Bullet: one world per engine (the application adds it as a system).
// Each fixed step it follows the transforms of static and kinematic colliders, simulates 0.02 s,
// writes dynamic bodies' poses back to their objects and reports the contacts that began.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/engine.h"

class btCollisionWorld;

namespace rt {

class Collider;
class RigidBody;
namespace physics_internal {
class Backend;
}  // namespace physics_internal

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// Every layer but "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
// The mask bit of one object layer.
constexpr uint32_t layer_bit(int layer) {
  return 1u << (layer & 31);
}

// The nearest thing a ray met. The pointers stay valid until the end of the frame (destroyed
// objects go at step 9); hold a Ref to keep one longer.
struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // the body the collider belongs to, if any
  Object* object = nullptr;        // the body's object when there is a body, else the collider's
};

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void set_gravity(Vec3 gravity);

  void scene_unloading(Scene& scene) override;
  void physics_step(double dt) override;
  void contacts_step() override;

  // The nearest hit along the ray within max_distance, on a layer in layer_mask; triggers are
  // not hit. `direction` need not be unit length.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    uint32_t layer_mask = kDefaultRaycastLayers);
  // Every collider touching or inside the sphere, each once, in the order they joined the world.
  std::vector<Collider*> overlap_sphere(Vec3 centre, float radius,
                                        uint32_t layer_mask = kAllLayers);
  // Brings colliders moved in this pass up to date for queries. Queries do it by themselves once
  // per fixed step and once per frame; call this after moving colliders to query them at once.
  void sync_transforms();

  // The Bullet world, for measuring the runtime's queries against Bullet's own.
  btCollisionWorld* native_world();
  // The Bullet side, for the physics module's own components (opaque elsewhere).
  physics_internal::Backend& backend() { return *backend_; }

 private:
  std::unique_ptr<physics_internal::Backend> backend_;
};

// The physics world in use, or null when the application has none.
PhysicsWorld* physics();

// The same queries on the world in use; nothing is hit without one.
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                  float max_distance = std::numeric_limits<float>::infinity(),
                                  uint32_t layer_mask = kDefaultRaycastLayers);
std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask = kAllLayers);

}  // namespace rt
