// Contacts: which pairs of colliders touch after a step, and the collision hooks of those that
// began.

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/bullet/convert.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/rigid_body.h"

namespace rt::physics_internal {

namespace {

// Contact points closer than this count as touching.
constexpr float kTouchDistance = 0.01f;

// The smaller serial fills the high 32 bits, so both orders of a pair give one key: (7, 3) and (3,
// 7) both become 0x0000000300000007.
uint64_t pair_key(uint32_t a, uint32_t b) {
  return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace

// Turns a Bullet object and the indices of a hit into a collider. Standalone objects carry their
// ColliderProxy as user pointer and rigid bodies their BodyProxy, so the object's type must be
// checked before the cast.
ColliderProxy* Backend::part_at(const btCollisionObject& object, int shape_part, int index) {
  if (object.getInternalType() != btCollisionObject::CO_RIGID_BODY)
    return static_cast<ColliderProxy*>(object.getUserPointer());
  const auto* b = static_cast<const BodyProxy*>(object.getUserPointer());
  const int n = static_cast<int>(b->children.size());
  // The compound's child order is that of `children`, because compound_of fills both in one order,
  // so a child index picks its collider directly.
  if (shape_part == -1 && index >= 0 && index < n) return b->children[index];
  // A triangle mesh or terrain inside the compound reports its triangle instead of its index.
  for (ColliderProxy* c : b->children) {
    const auto kind = c->desc.kind;
    if (kind == ColliderShape::Kind::kMesh || kind == ColliderShape::Kind::kTerrain) return c;
  }
  // Null only for a body without colliders; callers must check for it.
  return n > 0 ? b->children[0] : nullptr;
}

// Reduces Bullet's manifolds to one touch per pair of colliders and queues in begun_ those whose
// key the previous call did not see. A lasting contact is queued once; a pair that parts and meets
// again is queued again.
void Backend::collect_contacts() {
  touching_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouchDistance) continue;
      ColliderProxy* a = part_at(*m->getBody0(), p.m_partId0, p.m_index0);
      ColliderProxy* b = part_at(*m->getBody1(), p.m_partId1, p.m_index1);
      if (!a || !b || a == b) break;
      Vec3 normal = to_rt(p.m_normalWorldOnB);  // from b towards a
      // Ordering the two by serial gives a pair the same a and b whichever manifold it came from.
      // The normal flips with the swap, so it still points from b towards a.
      if (a->serial > b->serial) {
        std::swap(a, b);
        normal = -normal;
      }
      const Vec3 point = to_rt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      touching_.push_back(Touch{pair_key(a->serial, b->serial), a, b, point, normal});
      break;
    }
  }
  // Sorting puts duplicates side by side for unique, and the stable order keeps the first one
  // found. The keys taken from it are also sorted, which the binary search of the next call needs.
  std::stable_sort(touching_.begin(), touching_.end(),
                   [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touching_.erase(std::unique(touching_.begin(), touching_.end(),
                              [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                  touching_.end());
  std::vector<uint64_t> keys;
  keys.reserve(touching_.size());
  for (const Touch& t : touching_) {
    keys.push_back(t.key);
    if (std::binary_search(touching_keys_.begin(), touching_keys_.end(), t.key)) continue;
    ContactBegin e;
    e.a = t.a->collider;
    e.b = t.b->collider;
    e.body_a = t.a->body ? t.a->body->body : nullptr;
    e.body_b = t.b->body ? t.b->body->body : nullptr;
    e.point = t.point;
    e.normal = t.normal;
    // Velocities are taken now because the hooks run later, in dispatch_contacts.
    e.velocity_a = velocity_at(*t.a, t.point);
    e.velocity_b = velocity_at(*t.b, t.point);
    begun_.push_back(std::move(e));
  }
  touching_keys_ = std::move(keys);
  touching_.clear();
}

// For a body, the velocity of the point itself: linear plus angular x arm. Spinning at (0, 2, 0),
// a point 1 m along x from the centre of mass adds (0, 0, -2).
Vec3 Backend::velocity_at(const ColliderProxy& c, Vec3 point) const {
  if (c.body && c.body->rigid) {
    const btRigidBody& r = *c.body->rigid;
    const btVector3 arm = to_bt(point) - r.getCenterOfMassPosition();
    // Kinematic bodies get this step's velocity from the step itself.
    if (c.body->params.is_kinematic) return to_rt(r.getVelocityInLocalPoint(arm));
    return to_rt(c.body->linear_before + c.body->angular_before.cross(arm));
  }
  if (c.controller) return c.controller->velocity();
  return c.velocity;
}

namespace {

// Runs the collision hooks of one side of a contact that began.
void deliver(Engine& engine, Collider& self, RigidBody* self_body, Collider& other,
             RigidBody* other_body, Vec3 point, Vec3 normal, Vec3 relative_velocity) {
  // `normal` points towards `self`, and `relative_velocity` is the other side's velocity minus
  // this side's.
  Collision c;
  c.other = other_body ? &other_body->object() : &other.object();
  c.other_collider = &other;
  c.collider = &self;
  c.point = point;
  c.normal = normal;
  c.relative_velocity = relative_velocity;
  engine.dispatch_collision(self.object(), c);
  // A collider on a different object from its body reports to both; when they share an object the
  // hook runs once.
  if (self_body && &self_body->object() != &self.object())
    engine.dispatch_collision(self_body->object(), c);
}

}  // namespace

void Backend::dispatch_contacts() {
  // The queue is emptied before any hook runs, so contacts queued meanwhile wait for the next call
  // and cannot disturb this loop.
  std::vector<ContactBegin> events = std::move(begun_);
  begun_.clear();
  if (!Engine::exists()) return;
  Engine& engine = Engine::get();
  for (const ContactBegin& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    const Vec3 a_to_b = e.velocity_b - e.velocity_a;
    deliver(engine, *a, e.body_a.get(), *b, e.body_b.get(), e.point, e.normal, a_to_b);
    if (!e.a || !e.b) continue;  // the first side's hooks may have removed a collider
    // Both vectors change sign for the second side. If a moves at (3, 0, 0) towards a still b, a
    // is told (-3, 0, 0) and b (3, 0, 0).
    deliver(engine, *b, e.body_b.get(), *a, e.body_a.get(), e.point, -e.normal, -a_to_b);
  }
}

}  // namespace rt::physics_internal
