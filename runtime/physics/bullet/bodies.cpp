// Rigid bodies: their compound shapes, centres of mass and Bullet bodies, and their poses.

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/bullet/convert.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/rigid_body.h"

namespace rt::physics_internal {

namespace {

// Bullet's defaults (0.8 m/s) put slowly sliding bodies to sleep mid-slide.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kMinMass = 1e-4f;
constexpr float kStep = 0.02f;

// A drag coefficient (speed falls by drag x dt each step) as Bullet's damping, which keeps
// (1 - damping)^dt of the speed each step.
float bullet_damping(float drag) {
  if (!(drag > 0)) return 0;
  const float per_step = drag * kStep;
  if (per_step >= 1) return 1;
  return 1 - std::pow(1 - per_step, 1 / kStep);
}

btTransform rigid_pose(const Transform& t) {
  return to_bt(t.position(), t.rotation());
}

BodyParams params_of(const RigidBody& rb) {
  return BodyParams{rb.mass,        rb.drag,         rb.angular_drag,
                    rb.use_gravity, rb.is_kinematic, rb.freeze_rotation};
}

// Each part's share of the body's mass, by volume (equal shares when none has a volume).
std::vector<btScalar> share_mass(const std::vector<float>& volumes, float mass) {
  float total = 0;
  for (float v : volumes)
    total += v;
  std::vector<btScalar> out;
  for (float v : volumes)
    out.push_back(total > 0 ? mass * v / total : mass / static_cast<float>(volumes.size()));
  return out;
}

bool positive(const btVector3& v) {
  return v.x() > 0 && v.y() > 0 && v.z() > 0;
}

// Fills `b.children` and `b.com` from the parts, and returns the compound around the centre of
// mass with the body's inertia in `inertia`.
std::unique_ptr<btCompoundShape> compound_of(BodyProxy& b, float mass, btVector3& inertia) {
  // Each part's pose in the body's frame: the object's pose without its scale.
  std::vector<btTransform> poses;
  std::vector<float> volumes;
  b.children.clear();
  for (ColliderProxy* c : b.parts) {
    if (!c->in_compound) continue;
    const RelativePose& r = c->part_pose;
    const Vec3 local = r.position + r.rotation * (r.scale * c->shape.anchor);
    poses.push_back(to_bt(b.scale * local, r.rotation));
    volumes.push_back(c->shape.volume);
    c->child_index = static_cast<int>(b.children.size());
    b.children.push_back(c);
  }
  const int n = static_cast<int>(b.children.size());
  auto compound = std::make_unique<btCompoundShape>(true, n);
  inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball 1 m across, without colliders
  b.com = btTransform::getIdentity();
  if (n == 0) return compound;
  btCompoundShape placed(false, n);
  for (int i = 0; i < n; ++i)
    placed.addChildShape(poses[i], b.children[i]->shape.shape.get());
  const std::vector<btScalar> masses = share_mass(volumes, mass > 0 ? mass : 1.0f);
  placed.calculatePrincipalAxisTransform(masses.data(), b.com, inertia);
  const btTransform to_com = b.com.inverse();
  for (int i = 0; i < n; ++i)
    compound->addChildShape(to_com * poses[i], b.children[i]->shape.shape.get());
  if (!positive(inertia)) compound->calculateLocalInertia(mass, inertia);
  return compound;
}

// A Bullet body for `b` with its fields applied, placed at its object.
std::unique_ptr<btRigidBody> rigid_of(BodyProxy& b, btCompoundShape& compound, float mass,
                                      const btVector3& inertia) {
  const bool kinematic = b.params.is_kinematic;
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &compound,
                                                kinematic ? btVector3(0, 0, 0) : inertia);
  info.m_startWorldTransform = rigid_pose(b.body->transform()) * b.com;
  info.m_friction = kFriction;
  info.m_restitution = 0;
  info.m_linearDamping = bullet_damping(b.params.drag);
  info.m_angularDamping = bullet_damping(b.params.angular_drag);
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(&b);
  rigid->setUserIndex(static_cast<int>(b.serial));
  if (kinematic) {
    rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  if (!b.params.use_gravity) {
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(btVector3(0, 0, 0));
  }
  if (b.params.freeze_rotation) rigid->setAngularFactor(0);
  if (!kinematic && compound.getNumChildShapes() > 0) {
    // Continuous collision for bodies that cross more than half their size in one step.
    btVector3 lo, hi;
    compound.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const float half = 0.5f * std::min({extent.x(), extent.y(), extent.z()});
    rigid->setCcdMotionThreshold(half);
    rigid->setCcdSweptSphereRadius(0.5f * half);
  }
  return rigid;
}

}  // namespace

void Backend::rebuild_body(BodyProxy& b) {
  b.dirty = false;
  const bool had = b.rigid != nullptr;
  const btVector3 linear = had ? b.rigid->getLinearVelocity() : btVector3(0, 0, 0);
  const btVector3 angular = had ? b.rigid->getAngularVelocity() : btVector3(0, 0, 0);
  if (had) {
    world_->removeRigidBody(b.rigid.get());
    b.rigid.reset();
  }
  b.params = params_of(*b.body);
  b.scale = b.body->transform().lossy_scale();
  const bool kinematic = b.params.is_kinematic;
  const float mass = kinematic ? 0.0f : std::max(b.params.mass, kMinMass);
  btVector3 inertia;
  b.compound = compound_of(b, mass, inertia);
  b.rigid = rigid_of(b, *b.compound, mass, inertia);
  const int group = kinematic ? kGroupKinematic : kGroupDynamic;
  world_->addRigidBody(b.rigid.get(), group, mask_for(group));
  if (kinematic) {
    b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else if (had) {
    b.rigid->setLinearVelocity(linear);
    b.rigid->setAngularVelocity(b.params.freeze_rotation ? btVector3(0, 0, 0) : angular);
  }
  b.synced = b.body->transform().local_to_world();
  update_body_layers(b);
}

void Backend::update_body_layers(BodyProxy& b) {
  b.layers = 0;
  for (const ColliderProxy* c : b.children)
    b.layers |= layer_bit(c->layer);
  if (b.rigid) b.rigid->setUserIndex2(static_cast<int>(b.layers));
}

void Backend::refresh_body(BodyProxy& b) {
  if (b.dirty) return;  // rebuilt from scratch at the end of this sync
  const Transform& t = b.body->transform();
  if (!(params_of(*b.body) == b.params) || t.lossy_scale() != b.scale) {
    mark_dirty(b);
    return;
  }
  const Mat4& m = t.local_to_world();
  if (m == b.synced) return;
  // Moved by code: kinematic bodies follow (Bullet derives their velocity), dynamic ones jump.
  b.synced = m;
  const btTransform pose = rigid_pose(t) * b.com;
  b.rigid->setWorldTransform(pose);
  if (!b.params.is_kinematic) {
    b.rigid->setInterpolationWorldTransform(pose);
    b.rigid->activate(true);
  }
  world_->updateSingleAabb(b.rigid.get());
}

btRigidBody* Backend::ready_body(BodyProxy& b) {
  refresh_body(b);
  flush();
  return b.rigid.get();
}

void Backend::write_back() {
  for (auto& b : bodies_) {
    if (!b->rigid || b->params.is_kinematic || !b->rigid->isActive()) continue;
    const btTransform pose = b->rigid->getWorldTransform() * b->com.inverse();
    Transform& t = b->body->transform();
    t.set_position_and_rotation(to_rt(pose.getOrigin()), to_rt(pose.getRotation()));
    b->synced = t.local_to_world();
    // Triggers riding on the body follow it at once.
    for (ColliderProxy* c : b->parts)
      if (c->object && !c->pending) refresh_standalone(*c);
  }
  flush();
}

}  // namespace rt::physics_internal
