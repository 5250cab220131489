#pragma once
// Which of the broadphase's pairs get Bullet's narrow-phase test in a step. The broadphase pairs
// colliders by enlarged bounds, and a terrain's bounds cover the whole valley, so most pairs of
// static and moving colliders it keeps cannot touch: every animal is paired with the ground it
// walks above. Those pairs skip the test (and drop the contact points an earlier step left, as
// the test would have), which changes no contact that begins. So do pairs without a dynamic body
// whose colliders' objects (and their bodies' objects) have no collision hook: no one would hear
// of their contacts, and nothing pushes either side.

#include <btBulletDynamicsCommon.h>

namespace rt::physics_internal {

struct ColliderProxy;

// Bullet's near callback: its own test, run only for pairs that may touch and that the solver or
// a collision hook needs. A sleeping dynamic
// body whose bounds a moving collider's meet is woken first (see PairDispatcher).
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info);

// The collision objects of colliders without a body (static scenery, and those code, animation,
// navigation or a character controller moves) sleep in Bullet, so its step does not refit the
// bounds of every moving collider again after the backend has; this dispatcher still tests
// their pairs, and near_callback wakes what they touch, as Bullet does for kinematic objects
// that are awake.
class PairDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Whether the world-space bounds [lo, hi] reach the surface of the standalone terrain collider
// `terrain` (placed at `world`): false when they lie wholly above or below the heights under
// them, or off the grid.
bool reaches_terrain(const ColliderProxy& terrain, const btTransform& world, const btVector3& lo,
                     const btVector3& hi);

}  // namespace rt::physics_internal
