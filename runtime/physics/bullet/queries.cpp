#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/bullet/convert.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/rigid_body.h"

namespace rt::physics_internal {

namespace {

bool is_body(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_RIGID_BODY;
}

// The nearest non-trigger hit on a layer of the mask. Standalone colliders are filtered whole in
// the broadphase; a body's parts one by one when the ray reaches them.
struct RayCallback : btCollisionWorld::RayResultCallback {
  // Bullet's default ray against convex shapes is approximate: it misses a face a centimetre or
  // two ahead of the ray's start and reports hits millimetres short. The GJK cast is exact.
  RayCallback(uint32_t mask, const btVector3& from, const btVector3& to)
      : mask(mask), from(from), to(to) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_collisionFilterGroup & kGroupTrigger) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // User index 2 of a body holds the layer bits of all its parts together, so a body passes when
    // any part matches. addSingleResult then checks the part that was hit.
    return (static_cast<uint32_t>(o->getUserIndex2()) & mask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    btScalar fraction = r.m_hitFraction;
    // The GJK cast meets a shape at once both when the ray starts inside it and when it starts
    // within about a centimetre of its surface. A ray sees no collider from within (the weapon's
    // ray leaves from inside the player's own capsule), but a surface just ahead is a hit.
    if (fraction <= 0 && refine && !entry_ahead(*r.m_collisionObject, fraction))
      return m_closestHitFraction;
    if (fraction > m_closestHitFraction) return m_closestHitFraction;
    const btCollisionObject& o = *r.m_collisionObject;
    ColliderProxy* hit = nullptr;
    if (is_body(o)) {
      const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
      hit = Backend::part_at(o, info ? info->m_shapePart : -1, info ? info->m_triangleIndex : 0);
      if (!hit || !(layer_bit(hit->layer) & mask)) return m_closestHitFraction;
    } else {
      hit = static_cast<ColliderProxy*>(o.getUserPointer());
    }
    m_closestHitFraction = fraction;
    m_collisionObject = &o;
    part = hit;
    normal = normal_in_world ? r.m_hitNormalLocal
                             : o.getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return fraction;
  }

  // Casts again at `o` alone from a few centimetres behind the start, where the cast is exact,
  // and reads where the ray enters it: at or after the start (within a millimetre), `fraction`
  // becomes that point's fraction of this ray; before it, the start lies inside and there is no
  // hit.
  bool entry_ahead(const btCollisionObject& o, btScalar& fraction) const {
    constexpr btScalar kBack = 0.05f;
    constexpr btScalar kInsideTolerance = 0.001f;
    const btScalar length = (to - from).length();
    const btVector3 back = from - (to - from) / length * kBack;
    RayCallback again(mask, back, to);
    again.refine = false;
    // Bullet's signature takes the object as mutable; the test only reads it.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), back),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(&o), o.getCollisionShape(),
                                    o.getWorldTransform(), again);
    if (!again.part || again.m_closestHitFraction <= 0) return false;
    const btScalar entry = again.m_closestHitFraction * (length + kBack) - kBack;
    if (entry < -kInsideTolerance) return false;
    fraction = std::max<btScalar>(entry, 0) / length;
    return true;
  }

  uint32_t mask;
  btVector3 from, to;
  bool refine = true;  // look again at a hit at the very start
  ColliderProxy* part = nullptr;
  btVector3 normal{0, 1, 0};
};

// Every collider touching the probe sphere, each once.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* probe, uint32_t mask) : probe(probe), mask(mask) {}

  // There is no trigger test here, unlike in the ray callback, so triggers on a layer of the mask
  // are found too.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (static_cast<uint32_t>(o->getUserIndex2()) & mask) != 0;
  }

  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int part_a,
                           int index_a, const btCollisionObjectWrapper* b, int part_b,
                           int index_b) override {
    // Bullet also reports points a small gap apart; only a distance of zero or less counts as
    // touching.
    if (p.getDistance() > 0) return 0;
    // The probe may come as either side of the pair, so the other side's object and indices are
    // chosen together.
    const bool probe_is_a = a->getCollisionObject() == probe;
    const btCollisionObject& other = *(probe_is_a ? b : a)->getCollisionObject();
    ColliderProxy* c =
        Backend::part_at(other, probe_is_a ? part_b : part_a, probe_is_a ? index_b : index_a);
    // A collider with several contact points is pushed once for each; overlap_sphere removes the
    // repeats.
    if (c && (layer_bit(c->layer) & mask)) found.push_back(c);
    return 0;
  }

  const btCollisionObject* probe;
  uint32_t mask;
  std::vector<ColliderProxy*> found;
};

// The first thing in the way of a controller's capsule, leaving out the controller itself, what
// it owns, and triggers.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btCollisionObject* self, int owner, const btVector3& from,
                const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self), owner(owner) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_collisionFilterGroup & kGroupTrigger) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && (owner == 0 || o->getUserIndex() != owner);
  }

  const btCollisionObject* self;
  int owner;
};

// The nearest surface on a segment for a controller's probes: the same exclusions as its sweeps.
struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
  ProbeCallback(const btCollisionObject* self, int owner, const btVector3& from,
                const btVector3& to)
      : ClosestRayResultCallback(from, to), self(self), owner(owner) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_collisionFilterGroup & kGroupTrigger) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && (owner == 0 || o->getUserIndex() != owner);
  }

  const btCollisionObject* self;
  int owner;
};

}  // namespace

// A ray length that passes everything in the broadphase's bounds: no point in a box is farther
// from its centre than half the diagonal. For bounds from (0, 0, 0) to (2, 4, 4) and an origin at
// (0, 0, 0) it is 3 + 3 + 1 = 7, with the far corner at 6.
float Backend::world_reach(Vec3 origin) const {
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  const Vec3 centre = to_rt((lo + hi) * 0.5f);
  const float half_diagonal = 0.5f * (hi - lo).length();
  return distance(origin, centre) + half_diagonal + 1.0f;
}

std::optional<RaycastHit> Backend::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                           uint32_t layer_mask) {
  const float len = length(direction);
  if (!(len > 0) || !(max_distance > 0) || layer_mask == 0) return std::nullopt;
  ensure_current();
  const Vec3 dir = direction / len;
  // Bullet casts segments: an endless ray ends past everything in the world.
  const float reach = std::min(max_distance, world_reach(origin));
  const btVector3 from = to_bt(origin), to = to_bt(origin + dir * reach);
  RayCallback cb(layer_mask, from, to);
  world_->rayTest(from, to, cb);
  if (!cb.part) return std::nullopt;
  RaycastHit hit;
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = normalized(to_rt(cb.normal));
  hit.collider = cb.part->collider;
  hit.rigidbody = cb.part->body ? cb.part->body->body : nullptr;
  hit.object = hit.rigidbody ? &hit.rigidbody->object() : &hit.collider->object();
  return hit;
}

std::vector<Collider*> Backend::overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask) {
  std::vector<Collider*> out;
  // A negative or NaN radius finds nothing. Zero is allowed and becomes a tiny sphere below, so it
  // works as a point test.
  if (!(radius >= 0) || layer_mask == 0) return out;
  ensure_current();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; contactTest only borrows it and its shape for this
  // call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(centre)));
  OverlapCallback cb(&probe, layer_mask);
  world_->contactTest(&probe, cb);
  // Order by serial puts repeats next to each other for unique, and makes the result independent
  // of the order in which Bullet reports contacts.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  out.reserve(cb.found.size());
  for (const ColliderProxy* c : cb.found)
    out.push_back(c->collider);
  return out;
}

// Moves an upright capsule centred at `from` along `motion` and returns the first obstacle.
// `cylinder` is the length between the two cap centres: radius 0.5 with cylinder 1 stands 2 high.
std::optional<SweepHit> Backend::sweep_capsule(const ColliderProxy& self, float radius,
                                               float cylinder, Vec3 from, Vec3 motion) {
  const float len = length(motion);
  // A motion this short counts as none, so the caller gets no hit even if the capsule already
  // touches something.
  if (!(len > 1e-6f)) return std::nullopt;
  btCapsuleShape capsule(radius, cylinder);
  const btTransform start(btQuaternion::getIdentity(), to_bt(from));
  const btTransform end(btQuaternion::getIdentity(), to_bt(from + motion));
  SweepCallback cb(self.object.get(), static_cast<int>(self.serial), start.getOrigin(),
                   end.getOrigin());
  world_->convexSweepTest(&capsule, start, end, cb);
  if (!cb.hasHit()) return std::nullopt;
  SweepHit hit;
  // Distance travelled along the motion before the hit: a fraction of 0.5 over a motion of 3 gives
  // 1.5.
  hit.distance = cb.m_closestHitFraction * len;
  hit.normal = normalized(to_rt(cb.m_hitNormalWorld));
  hit.point = to_rt(cb.m_hitPointWorld);
  return hit;
}

// Unlike raycast, takes both end points, applies no layer mask and reports no collider, just
// distance, normal and point.
std::optional<SweepHit> Backend::probe_ray(const ColliderProxy& self, Vec3 from, Vec3 to) {
  ProbeCallback cb(self.object.get(), static_cast<int>(self.serial), to_bt(from), to_bt(to));
  world_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit()) return std::nullopt;
  SweepHit hit;
  hit.distance = cb.m_closestHitFraction * distance(from, to);
  hit.normal = normalized(to_rt(cb.m_hitNormalWorld));
  hit.point = to_rt(cb.m_hitPointWorld);
  return hit;
}

void Backend::move_controller(ColliderProxy& c, Vec3 displacement) {
  Transform& t = c.collider->transform();
  t.set_position(t.position() + displacement);
  // Without a Bullet object there is nothing more to place, but the transform has already moved.
  if (!c.object) return;
  // `synced` and `anchor` must match the pose the Bullet object is given below. The anchor is the
  // shape's centre in world space, which can differ from the transform's position.
  c.synced = t.local_to_world();
  c.anchor = transform_point(c.synced, c.shape.anchor);
  // The rotation stays identity, so the capsule stands upright however its object turns, as it
  // does in sweep_capsule.
  c.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(c.anchor)));
  // Queries look objects up by their broadphase bounds, so these are refitted at once rather than
  // at the next step.
  world_->updateSingleAabb(c.object.get());
}

// Brings the body up to date through ready_body, then keeps the nearest of its children's closest
// points. A body without colliders answers with its centre of mass.
Vec3 Backend::closest_point_on_body(BodyProxy& b, Vec3 point) {
  btRigidBody* rigid = ready_body(b);
  if (!rigid) return b.body->transform().position();
  if (b.children.empty()) return to_rt(rigid->getCenterOfMassPosition());
  const btTransform& world = rigid->getWorldTransform();
  Vec3 best = point;
  float best_distance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
    // Child transforms are relative to the centre of mass, and so is the rigid body's world
    // transform, so their product places the child in the world.
    const Vec3 p = closest_point(*b.compound->getChildShape(i),
                                 world * b.compound->getChildTransform(i), point);
    const float d = distance(p, point);
    // The strict comparison keeps the earlier child when two are equally near.
    if (d < best_distance) {
      best_distance = d;
      best = p;
    }
  }
  return best;
}

}  // namespace rt::physics_internal
