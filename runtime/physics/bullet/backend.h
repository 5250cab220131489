#pragma once
// The Bullet side of the physics world: one collision object per collider that moves on its own
// (static scenery, code-moved objects, the character controller) and one rigid body per RigidBody
// whose compound shape holds the colliders on its object and below it. The backend follows the
// scene by polling: every sync compares each collider's shape, layer and transform with what it
// built last and rebuilds or moves only what changed.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/physics/bullet/narrowphase.h"
#include "runtime/physics/bullet/shapes.h"
#include "runtime/physics/bullet/steady_pairs.h"
#include "runtime/physics/physics_world.h"

namespace rt {
class CharacterController;
}

namespace rt::physics_internal {

// How a collision object moves. Static ones never pair with each other.
enum class Motion : uint8_t { kStatic, kKinematic, kDynamic };

// Broadphase groups: Bullet's own filter values, so its stock callbacks still see everything.
inline constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
inline constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
inline constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
inline constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
// The groups a group pairs with: static objects never pair with each other.
inline int mask_for(int group) {
  return (group & kGroupStatic) ? (btBroadphaseProxy::AllFilter ^ kGroupStatic)
                                : btBroadphaseProxy::AllFilter;
}
// Bullet multiplies the two sides' friction: each side's sqrt(0.6) gives 0.6 between any two.
inline constexpr float kFriction = 0.7745967f;

struct BodyProxy;

// A pose relative to another object's local frame (before that object's own scale).
struct RelativePose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  bool operator==(const RelativePose&) const = default;
};

struct ColliderProxy {
  Collider* collider = nullptr;
  CharacterController* controller = nullptr;
  uint32_t serial = 0;        // order of joining; contact pairs and overlap results sort by it
  size_t slot = 0;            // index in Backend::colliders_
  BodyProxy* body = nullptr;  // the body it moves with, if any
  bool in_compound = false;   // part of body's compound (triggers ride along on their own)
  int child_index = -1;       // in body's compound
  uint32_t owner = 0;         // pairs of colliders with the same non-zero owner never touch
  bool pending = true;        // joined but not yet built
  bool heard = true;          // its contacts reach a collision hook (as of the last step)

  // As last built.
  ColliderShape desc;
  Vec3 scale{1};
  int layer = 0;
  bool trigger = false;
  BuiltShape shape;
  RelativePose part_pose;  // compound parts: the collider's object relative to the body's object

  // Colliders with a collision object of their own.
  std::unique_ptr<btCollisionObject> object;
  Motion motion = Motion::kStatic;
  Mat4 synced{0};       // the object's local_to_world when last followed
  Vec3 anchor{0};       // the shape's origin in world space
  Vec3 step_anchor{0};  // ... at the previous physics step
  Vec3 velocity{0};     // of a collider moved by code, over the last step
};

// A RigidBody's fields as last applied.
struct BodyParams {
  float mass = 1;
  float drag = 0;
  float angular_drag = 0;
  bool use_gravity = true;
  bool is_kinematic = false;
  bool freeze_rotation = false;
  bool operator==(const BodyParams&) const = default;
};

struct BodyProxy {
  RigidBody* body = nullptr;
  uint32_t serial = 0;
  size_t slot = 0;
  bool dirty = true;                     // the compound or the parameters must be rebuilt
  std::vector<ColliderProxy*> parts;     // colliders moving with it, in joining order
  std::vector<ColliderProxy*> children;  // the compound's children, by child index
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  btTransform com = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  BodyParams params;
  Vec3 scale{1};
  Mat4 synced{0};
  uint32_t layers = 0;               // every part's layer bit
  bool heard = true;                 // some part's contacts reach a collision hook
  btVector3 linear_before{0, 0, 0};  // velocities going into the last step (impact speeds)
  btVector3 angular_before{0, 0, 0};
};

// The result of sweeping a capsule through the world.
struct SweepHit {
  float distance = 0;
  Vec3 normal{0, 1, 0};
  Vec3 point{0};
};

class Backend {
 public:
  Backend();
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  // Sets the world's gravity and wakes the bodies it pulls.
  void set_gravity(Vec3 gravity);

  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);
  void add_body(RigidBody& body);
  void remove_body(RigidBody& body);
  // Forgets everything (scene unload, world destroyed).
  void clear();

  // Follows every change in the scene (shapes, layers, transforms, body fields).
  void sync();
  // Syncs once per fixed step and once per frame, and builds what joined since.
  void ensure_current();
  void step(double dt);
  void dispatch_contacts();

  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                    uint32_t layer_mask);
  std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask);
  // Sweeps an upright capsule (cylinder part `cylinder`) from `from` along `motion`, ignoring
  // `self` and everything it owns, and triggers.
  std::optional<SweepHit> sweep_capsule(const ColliderProxy& self, float radius, float cylinder,
                                        Vec3 from, Vec3 motion);
  // The nearest non-trigger surface on the segment, leaving out `self` and what it owns.
  std::optional<SweepHit> probe_ray(const ColliderProxy& self, Vec3 from, Vec3 to);
  // Puts a character controller's object and collision object where its move ended.
  void move_controller(ColliderProxy& proxy, Vec3 displacement);

  // The body's Bullet rigid body with its fields applied; null if it has none.
  btRigidBody* ready_body(BodyProxy& body);
  // The point of the body's colliders nearest to `point` (the centre of mass without any).
  Vec3 closest_point_on_body(BodyProxy& body, Vec3 point);
  // A collider's velocity at a world point going into the last step.
  Vec3 velocity_at(const ColliderProxy& collider, Vec3 point) const;
  // The compound part a ray, sweep or contact reported by shape part and index.
  static ColliderProxy* part_at(const btCollisionObject& object, int shape_part, int index);

 private:
  struct Epoch {
    uint64_t frame = ~0ull;
    double time = -1;
    bool fixed = false;
    bool operator==(const Epoch&) const = default;
  };
  struct Touch {
    uint64_t key;
    ColliderProxy* a;
    ColliderProxy* b;
    Vec3 point;
    Vec3 normal;  // from b towards a
  };
  struct ContactBegin {
    Ref<Collider> a, b;
    Ref<RigidBody> body_a, body_b;
    Vec3 point, normal, velocity_a, velocity_b;
  };
  class PairFilter;

  static Epoch current_epoch();
  void flush();
  void build(ColliderProxy& c);
  void place(ColliderProxy& c);
  void add_standalone(ColliderProxy& c);
  void remove_standalone(ColliderProxy& c);
  void refresh_collider(ColliderProxy& c);
  void refresh_part(ColliderProxy& c);
  void refresh_standalone(ColliderProxy& c);
  void follow_object(ColliderProxy& c, const Mat4& matrix);
  void refresh_body(BodyProxy& b);
  // Whether a contact of the collider would reach any collision hook, as dispatch_contacts
  // delivers it: on the collider's object, or on its body's (enabled or not).
  static bool hears_contacts(const ColliderProxy& c);
  // Sets every collider's and body's `heard` for the step about to run.
  void update_hearing();
  void rebuild_body(BodyProxy& b);
  void mark_dirty(BodyProxy& b);
  void retire(BuiltShape& shape);
  void attach(ColliderProxy& c, BodyProxy* body);
  void update_body_layers(BodyProxy& b);
  void write_back();
  void collect_contacts();
  uint32_t owner_of(const ColliderProxy& c) const;
  BodyProxy* nearest_body(const Object& object) const;
  RelativePose part_pose(const ColliderProxy& c) const;
  float world_reach(Vec3 origin) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<PairDispatcher> dispatcher_;
  std::unique_ptr<SteadyPairs> steady_pairs_;  // after the dispatcher: it registers with it
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;
  MeshShapeCache meshes_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<ColliderProxy*> pending_;
  std::vector<BodyProxy*> dirty_bodies_;
  std::vector<std::unique_ptr<btCollisionShape>> retired_;  // freed once no compound uses them
  uint32_t next_serial_ = 1;
  Epoch synced_epoch_;

  std::vector<Touch> touching_;
  std::vector<uint64_t> touching_keys_;  // sorted: the pairs touching after the last step
  std::vector<ContactBegin> begun_;
};

}  // namespace rt::physics_internal
