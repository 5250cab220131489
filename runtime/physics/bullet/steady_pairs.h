#pragma once
// Narrow-phase tests for pairs of moving colliders that move as one, such as an animal's head and
// body while it walks: Bullet's own test runs again only once the two have moved relative to each
// other (by a tenth of a millimetre), so their contact points stay what that test would find.
// Only for pairs without a dynamic body; the solver wants fresh points every step.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace rt::physics_internal {

class SteadyPairs {
 public:
  // Wraps the configuration's contact algorithms for boxes, spheres and capsules in `dispatcher`.
  SteadyPairs(btCollisionConfiguration& config, btCollisionDispatcher& dispatcher);
  ~SteadyPairs();
  SteadyPairs(const SteadyPairs&) = delete;
  SteadyPairs& operator=(const SteadyPairs&) = delete;

 private:
  struct CreateFunc;
  std::vector<std::unique_ptr<CreateFunc>> funcs_;
};

// Whether two relative poses are the same to within the tolerance the pairs use.
bool same_relative_pose(const btTransform& a, const btTransform& b);

}  // namespace rt::physics_internal
