#include "runtime/physics/bullet/steady_pairs.h"

#include <new>

namespace rt::physics_internal {

namespace {

// Metres, and the same for the entries of the rotation: float rounding of world positions a few
// hundred metres out is about 0.02 mm.
constexpr btScalar kPoseTolerance = 1e-4f;

const int kShapes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};

bool moves_without_solver(const btCollisionObjectWrapper& w) {
  return w.getCollisionObject()->isStaticOrKinematicObject();
}

// Bullet's algorithm for the pair, run when the pair's relative pose has changed since it last ran.
class SteadyPairAlgorithm : public btCollisionAlgorithm {
 public:
  SteadyPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner)
      : btCollisionAlgorithm(ci), inner_(inner) {}
  ~SteadyPairAlgorithm() override {
    inner_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(inner_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    const btTransform relative = a->getWorldTransform().inverseTimes(b->getWorldTransform());
    const bool steady = moves_without_solver(*a) && moves_without_solver(*b);
    if (steady && tested_ && same_relative_pose(relative, tested_pose_)) return;
    inner_->processCollision(a, b, info, out);
    tested_pose_ = relative;
    tested_ = true;
  }
  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                 const btDispatcherInfo& info, btManifoldResult* out) override {
    return inner_->calculateTimeOfImpact(a, b, info, out);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    inner_->getAllContactManifolds(manifolds);
  }

 private:
  btCollisionAlgorithm* inner_;
  btTransform tested_pose_;  // a relative to b when the inner test last ran
  bool tested_ = false;
};

}  // namespace

struct SteadyPairs::CreateFunc : btCollisionAlgorithmCreateFunc {
  explicit CreateFunc(btCollisionAlgorithmCreateFunc* wrapped) : inner(wrapped) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override {
    btCollisionAlgorithm* algorithm = inner->CreateCollisionAlgorithm(ci, a, b);
    if (!algorithm) return nullptr;
    // Outside the dispatcher's pool, whose slots fit Bullet's own algorithms only; the dispatcher
    // frees what is not from its pool with btAlignedFree.
    void* memory = btAlignedAlloc(sizeof(SteadyPairAlgorithm), 16);
    return new (memory) SteadyPairAlgorithm(ci, algorithm);
  }
  btCollisionAlgorithmCreateFunc* inner;
};

SteadyPairs::SteadyPairs(btCollisionConfiguration& config, btCollisionDispatcher& dispatcher) {
  for (const int a : kShapes) {
    for (const int b : kShapes) {
      funcs_.push_back(std::make_unique<CreateFunc>(config.getCollisionAlgorithmCreateFunc(a, b)));
      dispatcher.registerCollisionCreateFunc(a, b, funcs_.back().get());
    }
  }
}

SteadyPairs::~SteadyPairs() = default;

bool same_relative_pose(const btTransform& a, const btTransform& b) {
  const btScalar tolerance2 = kPoseTolerance * kPoseTolerance;
  if ((a.getOrigin() - b.getOrigin()).length2() > tolerance2) return false;
  for (int row = 0; row < 3; ++row)
    if ((a.getBasis()[row] - b.getBasis()[row]).length2() > tolerance2) return false;
  return true;
}

}  // namespace rt::physics_internal
