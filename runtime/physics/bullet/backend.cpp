/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet world and advances that world by
 * fixed steps. Joining only creates a proxy and queues it; flush() later builds queued colliders,
 * then dirty bodies, then frees the retired shapes, in that order because compounds hold plain
 * pointers to their child shapes. Each built collider ends up either in its body's compound or in
 * a collision object of its own, as place() decides. sync() polls every proxy for changes between
 * two flushes, and step() syncs, records velocities, runs Bullet and then reads the results back.
 */
#include "runtime/physics/bullet/backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/engine.h"
#include "runtime/physics/bullet/convert.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/rigid_body.h"

namespace rt::physics_internal {

namespace {

constexpr float kGravity = -9.81f;

// Whether two matrices hold the same bits: the one test of every collider in every sync, so one
// block compare rather than sixteen float compares (a sign-flipped zero counts as a move, which
// only refreshes the collider once more).
bool same_matrix(const Mat4& a, const Mat4& b) {
  // Bits also settle the case of NaN: such a matrix equals itself here, where float compares would
  // report a move at every sync.
  return std::memcmp(&a, &b, sizeof(Mat4)) == 0;
}
constexpr float kBroadphaseSlack = 0.3f;

// Keeps the order of what remains, which a body's parts rely on for their joining order; a value
// that is not in the list changes nothing.
template <class T>
void erase_value(std::vector<T*>& v, T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

// Pairs pass Bullet's group test and are not two colliders of one owner.
class Backend::PairFilter : public btOverlapFilterCallback {
 public:
  // Both sides must accept each other's group. Owner 0 means no owner, so two such colliders may
  // pair, while a controller with serial 7 and a trigger below it both carry 7 and never do.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask)) return false;
    if (!(b->m_collisionFilterGroup & a->m_collisionFilterMask)) return false;
    const int owner = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
    return owner == 0 ||
           owner != static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
  }
};

// Members are built in declaration order, so the world receives finished parts, and it is
// destroyed before the dispatcher, broadphase and solver it points to.
Backend::Backend()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PairDispatcher>(config_.get())),
      steady_pairs_(std::make_unique<SteadyPairs>(*config_, *dispatcher_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
  world_->setGravity(btVector3(0, kGravity, 0));
  // Static objects keep their bounds; the backend updates those it moves itself.
  world_->setForceUpdateAllAabbs(false);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(near_callback);
  // Bullet refits a moving collider's broadphase leaf, and pairs it anew, each time it leaves its
  // leaf's slack. Walking animals left Bullet's 5 cm every few steps; with 30 cm they do so about
  // once a second. The extra pairs the wider leaves make are cheap: near_callback drops them.
  // The margin is Bullet's global, read by every broadphase of the process.
  gDbvtMargin = kBroadphaseSlack;
}

Backend::~Backend() {
  // Has to run while world_ still exists, since objects are taken out through it; it also leaves
  // no component pointing at a freed proxy.
  clear();
}

// Objects leave the world before they are freed, because Bullet keeps plain pointers to them.
// Nulling proxy_ turns a later remove call into a no-op and lets the component join again. Serials
// go on counting.
void Backend::clear() {
  for (auto& c : colliders_) {
    c->collider->proxy_ = nullptr;
    if (c->object) world_->removeCollisionObject(c->object.get());
  }
  for (auto& b : bodies_) {
    b->body->proxy_ = nullptr;
    if (b->rigid) world_->removeRigidBody(b->rigid.get());
  }
  bodies_.clear();
  colliders_.clear();
  pending_.clear();
  dirty_bodies_.clear();
  retired_.clear();
  touching_.clear();
  touching_keys_.clear();
  begun_.clear();
  meshes_.clear();
  // The default epoch matches no real one, so the next ensure_current() does a full sync.
  synced_epoch_ = Epoch{};
}

// Bullet passes a new world gravity only to bodies that are awake. The loop gives it to sleeping
// ones as well and wakes them, or they would stay at rest under the old pull.
void Backend::set_gravity(Vec3 gravity) {
  world_->setGravity(to_bt(gravity));
  for (auto& b : bodies_) {
    if (!b->rigid || b->params.is_kinematic || !b->params.use_gravity) continue;
    b->rigid->setGravity(to_bt(gravity));
    b->rigid->activate(true);
  }
}

// Attaches the collider to its body at once but leaves the shape to the next flush(). Adding twice
// does nothing. Controllers move by themselves and never join a body.
void Backend::add_collider(Collider& collider) {
  if (collider.proxy_) return;
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& c = *owned;
  c.collider = &collider;
  c.controller = dynamic_cast<CharacterController*>(&collider);
  c.serial = next_serial_++;
  c.slot = colliders_.size();
  collider.proxy_ = &c;
  colliders_.push_back(std::move(owned));
  if (!c.controller) attach(c, nearest_body(collider.object()));
  pending_.push_back(&c);
}

void Backend::remove_collider(Collider& collider) {
  ColliderProxy* c = collider.proxy_;
  if (!c) return;
  collider.proxy_ = nullptr;
  remove_standalone(*c);
  if (c->body) {
    erase_value(c->body->parts, c);
    if (c->in_compound) mark_dirty(*c->body);
  }
  retire(c->shape);  // a compound may still point at it until its body is rebuilt
  erase_value(pending_, c);
  // Copied out because the proxy is freed below. The last entry fills the gap: removing slot 2 of
  // 5 moves entry 4 to slot 2 and corrects its slot. colliders_ is therefore not in joining order;
  // serial is what records that.
  const size_t slot = c->slot;
  if (slot + 1 != colliders_.size()) {
    colliders_[slot] = std::move(colliders_.back());
    colliders_[slot]->slot = slot;
  }
  colliders_.pop_back();
}

void Backend::add_body(RigidBody& rb) {
  if (rb.proxy_) return;
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.body = &rb;
  b.serial = next_serial_++;
  b.slot = bodies_.size();
  // A new proxy starts out dirty, and mark_dirty() ignores dirty bodies, so without this reset the
  // body would never be queued.
  b.dirty = false;
  rb.proxy_ = &b;
  bodies_.push_back(std::move(owned));
  mark_dirty(b);
  // Colliders on the object and below it move with this body now, unless a nearer body has them.
  std::vector<Collider*> below;
  rb.object().get_components_in_children<Collider>(below);
  for (Collider* collider : below) {
    ColliderProxy* c = collider->proxy_;
    if (!c || c->controller || c->body == &b) continue;
    // Finds the new body only because its proxy_ was set above.
    if (nearest_body(collider->object()) != &b) continue;
    attach(*c, &b);
    if (!c->pending) build(*c);  // its pose and scale now count from the body
  }
}

// Hands the body's colliders to the next body further up, or makes them stand alone. proxy_ is
// cleared first so that nearest_body() passes this body over.
void Backend::remove_body(RigidBody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  rb.proxy_ = nullptr;
  if (b->rigid) world_->removeRigidBody(b->rigid.get());
  const std::vector<ColliderProxy*> parts = std::move(b->parts);
  b->parts.clear();
  // All links are cut before any collider is placed again, so attach() and place() do not touch or
  // queue the departing body.
  for (ColliderProxy* c : parts) {
    c->body = nullptr;
    c->in_compound = false;
  }
  for (ColliderProxy* c : parts) {
    attach(*c, nearest_body(c->collider->object()));
    if (!c->pending) build(*c);
  }
  erase_value(dirty_bodies_, b);
  const size_t slot = b->slot;
  // Keeps the proxy, with its compound and rigid body, alive until the function returns, whichever
  // slot it held.
  std::unique_ptr<BodyProxy> gone = std::move(bodies_[slot]);
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot]->slot = slot;
  }
  bodies_.pop_back();
}

// Only moves the collider between parts lists and marks the old body dirty. The new body learns of
// it when the collider is built, so callers must build it or leave it pending.
void Backend::attach(ColliderProxy& c, BodyProxy* body) {
  if (c.body == body) return;
  if (c.body) {
    erase_value(c.body->parts, &c);
    if (c.in_compound) mark_dirty(*c.body);
  }
  c.body = body;
  if (body) body->parts.push_back(&c);
}

// The search starts at the object itself, and a RigidBody that has not joined the backend is
// passed over.
BodyProxy* Backend::nearest_body(const Object& object) const {
  for (const Object* o = &object; o; o = o->parent()) {
    for (const auto& component : o->components()) {
      const auto* rb = dynamic_cast<const RigidBody*>(component.get());
      if (rb && rb->proxy_) return rb->proxy_;
    }
  }
  return nullptr;
}

// Bodies and colliders draw serials from one counter that starts at 1, so a body and a controller
// never share an owner number and 0 stays free for "none".
uint32_t Backend::owner_of(const ColliderProxy& c) const {
  if (c.body) return c.body->serial;
  for (const Object* o = &c.collider->object(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      const auto* controller = dynamic_cast<const CharacterController*>(component.get());
      if (controller && controller->proxy_) return controller->proxy_->serial;
    }
  }
  return 0;
}

void Backend::flush() {
  if (pending_.empty() && dirty_bodies_.empty() && retired_.empty()) return;
  // Works on a moved-out list, so the queue is already empty for whatever is added while building.
  // Colliders go before bodies because building a part marks its body dirty.
  const std::vector<ColliderProxy*> pending = std::move(pending_);
  pending_.clear();
  for (ColliderProxy* c : pending) {
    c->pending = false;
    build(*c);
  }
  const std::vector<BodyProxy*> dirty = std::move(dirty_bodies_);
  dirty_bodies_.clear();
  for (BodyProxy* b : dirty)
    rebuild_body(*b);
  // Last, since until the rebuilds above a compound may still point at these shapes.
  retired_.clear();
}

void Backend::build(ColliderProxy& c) {
  const Object& o = c.collider->object();
  c.desc = c.collider->shape();
  c.trigger = c.collider->is_trigger && !c.controller;
  c.layer = o.layer();
  // A part is scaled by its body's world scale times the local scales between them: a body at 2
  // with a child at 0.5 gives a shape at 1. Triggers and lone colliders use their own world scale.
  if (c.body && !c.trigger) {
    c.part_pose = part_pose(c);
    c.scale = c.body->body->transform().lossy_scale() * c.part_pose.scale;
  } else {
    c.scale = o.transform().lossy_scale();
  }
  retire(c.shape);
  c.shape = build_shape(c.desc, c.scale, meshes_);
  place(c);
}

// Chooses between compound and own object; a null shape gets neither. The body is marked dirty
// when the collider leaves its compound as well as when it enters or stays.
void Backend::place(ColliderProxy& c) {
  remove_standalone(c);
  const bool compound = c.body && !c.trigger && c.shape.shape;
  if (c.body && (c.in_compound || compound)) mark_dirty(*c.body);
  c.in_compound = compound;
  if (!compound && c.shape.shape) add_standalone(c);
}

void Backend::add_standalone(ColliderProxy& c) {
  const Transform& t = c.collider->object().transform();
  c.synced = t.local_to_world();
  c.anchor = transform_point(c.synced, c.shape.anchor);
  // Makes the velocity of a newly placed collider zero in the next step.
  c.step_anchor = c.anchor;
  // Controllers and triggers riding on a body move from the start.
  if (c.controller || c.body) c.motion = Motion::kKinematic;
  const bool moving = c.motion != Motion::kStatic;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.shape.get());
  object->setWorldTransform(to_bt(c.anchor, c.controller ? identity_rotation() : t.rotation()));
  object->setFriction(kFriction);
  object->setRestitution(0);
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setUserPointer(&c);
  // Must be set before the object is added: adding it creates pairs at once, and PairFilter reads
  // the owner from here.
  object->setUserIndex(static_cast<int>(owner_of(c)));
  object->setUserIndex2(static_cast<int>(layer_bit(c.layer)));
  // A static trigger carries both the static and the trigger bit, so mask_for() still keeps it
  // from pairing with static scenery.
  const int group = (moving ? kGroupKinematic : kGroupStatic) | (c.trigger ? kGroupTrigger : 0);
  world_->addCollisionObject(object.get(), group, mask_for(group));
  // It sleeps, moving or not: Bullet's step then does not refresh its bounds (the backend does
  // when it moves it), while PairDispatcher still tests its pairs and near_callback wakes the
  // bodies it meets. A static one is never moved in place: moving it makes it kinematic.
  object->forceActivationState(ISLAND_SLEEPING);
  c.object = std::move(object);
}

void Backend::remove_standalone(ColliderProxy& c) {
  if (!c.object) return;
  world_->removeCollisionObject(c.object.get());
  c.object.reset();
}

void Backend::retire(BuiltShape& shape) {
  if (shape.shape) retired_.push_back(std::move(shape.shape));
  shape = BuiltShape{};
}

void Backend::mark_dirty(BodyProxy& b) {
  if (b.dirty) return;
  b.dirty = true;
  dirty_bodies_.push_back(&b);
}

// Walks from the collider up to, but not including, the body's object, wrapping the pose in each
// local transform. A collider at (1,0,0) under an object at (0,3,0) with scale 2 comes out at
// (2,3,0), scale 2. On the body's own object the result is the identity.
RelativePose Backend::part_pose(const ColliderProxy& c) const {
  RelativePose r;
  const Object* top = &c.body->body->object();
  for (const Object* o = &c.collider->object(); o && o != top; o = o->parent()) {
    const Transform& t = o->transform();
    r.position = t.local_position() + t.local_rotation() * (t.local_scale() * r.position);
    r.rotation = t.local_rotation() * r.rotation;
    r.scale = t.local_scale() * r.scale;
  }
  return r;
}

Backend::Epoch Backend::current_epoch() {
  // Without an engine the epoch never changes, so ensure_current() syncs once and afterwards only
  // flushes.
  if (!Engine::exists()) return Epoch{0, 0, false};
  const Engine& e = Engine::get();
  return Epoch{e.frame_count(), e.time(), e.in_fixed_step()};
}

void Backend::ensure_current() {
  const Epoch now = current_epoch();
  // Within one epoch transforms, layers and shapes are not polled again; only queued joins and
  // rebuilds are carried out.
  if (now == synced_epoch_) {
    flush();
    return;
  }
  sync();
  synced_epoch_ = now;
}

void Backend::sync() {
  // New colliders are built first, as polling skips pending ones; the second flush rebuilds the
  // bodies that polling marked dirty.
  flush();
  for (size_t i = 0; i < colliders_.size(); ++i)
    refresh_collider(*colliders_[i]);
  for (size_t i = 0; i < bodies_.size(); ++i)
    refresh_body(*bodies_[i]);
  flush();
}

void Backend::update_hearing() {
  // Colliders before bodies, because a body hears whatever any of its parts hears.
  for (auto& c : colliders_)
    c->heard = hears_contacts(*c);
  for (auto& b : bodies_)
    b->heard = std::any_of(b->parts.begin(), b->parts.end(),
                           [](const ColliderProxy* part) { return part->heard; });
}

bool Backend::hears_contacts(const ColliderProxy& c) {
  const auto hooked = [](const Object& o) {
    return std::any_of(o.components().begin(), o.components().end(),
                       [](const auto& b) { return b->has_hook(kHookCollision); });
  };
  const Object& own = c.collider->object();
  if (hooked(own)) return true;
  const Object* body = c.body ? &c.body->body->object() : nullptr;
  return body && body != &own && hooked(*body);
}

void Backend::refresh_collider(ColliderProxy& c) {
  if (c.pending) return;
  const int layer = c.collider->object().layer();
  if (layer != c.layer) {
    c.layer = layer;
    if (c.object) c.object->setUserIndex2(static_cast<int>(layer_bit(layer)));
    if (c.in_compound) update_body_layers(*c.body);
  }
  // Read live, not from the last build, so a collider whose flag flipped goes to the branch of its
  // new role, which sees the old c.trigger and rebuilds it.
  const bool trigger = c.collider->is_trigger && !c.controller;
  if (c.body && !trigger) {
    refresh_part(c);
  } else {
    refresh_standalone(c);
  }
}

void Backend::refresh_part(ColliderProxy& c) {
  const RelativePose pose = part_pose(c);
  const Vec3 scale = c.body->body->transform().lossy_scale() * pose.scale;
  // A changed scale needs a new shape, while a changed pose below only needs the compound put
  // together again. c.trigger here means it was built as a trigger and no longer is one.
  if (c.trigger || scale != c.scale || !c.collider->has_shape(c.desc)) {
    build(c);
    return;
  }
  if (!(pose == c.part_pose)) {
    c.part_pose = pose;
    mark_dirty(*c.body);
  }
}

void Backend::refresh_standalone(ColliderProxy& c) {
  const Transform& t = c.collider->object().transform();
  const Mat4& m = t.local_to_world();
  const bool moved = c.object && !same_matrix(m, c.synced);
  const bool trigger = c.collider->is_trigger && !c.controller;
  // Scale is compared only after a move, since a scale change also changes the matrix.
  if (trigger != c.trigger || !c.collider->has_shape(c.desc) ||
      (moved && t.lossy_scale() != c.scale)) {
    if (moved) c.motion = Motion::kKinematic;
    build(c);
    return;
  }
  if (moved) follow_object(c, m);
}

void Backend::follow_object(ColliderProxy& c, const Mat4& matrix) {
  if (c.motion == Motion::kStatic) {
    // Moved by code: from now on it is a kinematic object, so static colliders pair with it.
    c.motion = Motion::kKinematic;
    // place() resets step_anchor to the new position. Putting the old one back keeps this first
    // move in the velocity: 0.2 m in a 0.02 s step gives 10 m/s, not 0.
    const Vec3 before = c.step_anchor;
    place(c);
    c.step_anchor = before;
    return;
  }
  c.synced = matrix;
  c.anchor = transform_point(matrix, c.shape.anchor);
  const Quat rotation = c.controller ? identity_rotation() : c.collider->transform().rotation();
  c.object->setWorldTransform(to_bt(c.anchor, rotation));
  // Setting the transform leaves the broadphase box where it was, and Bullet does not refresh it
  // for a sleeping object.
  world_->updateSingleAabb(c.object.get());
}

void Backend::step(double dt) {
  sync();
  // Queries made later in the same fixed step then only flush and do not poll the scene again.
  synced_epoch_ = current_epoch();
  update_hearing();
  const float seconds = static_cast<float>(dt);
  for (auto& c : colliders_) {
    if (!c->object) continue;
    // Uses the previous step's anchor, so it must come before the line that overwrites it; dt must
    // be above zero.
    c->velocity =
        c->controller ? c->controller->velocity() : (c->anchor - c->step_anchor) / seconds;
    c->step_anchor = c->anchor;
  }
  // Saved now because the solver changes these velocities during the step.
  for (auto& b : bodies_) {
    if (!b->rigid) continue;
    b->linear_before = b->rigid->getLinearVelocity();
    b->angular_before = b->rigid->getAngularVelocity();
  }
  // With zero substeps allowed, Bullet takes a single step of exactly this length, without
  // splitting or interpolating.
  world_->stepSimulation(seconds, 0);
  write_back();
  collect_contacts();
}

}  // namespace rt::physics_internal
