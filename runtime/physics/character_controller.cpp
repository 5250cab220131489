#include "runtime/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/engine.h"
#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/physics_world.h"

namespace rt {

namespace {

using physics_internal::Backend;
using physics_internal::ColliderProxy;
using physics_internal::SweepHit;

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;
constexpr float kStepTolerance = 0.01f;
// Surfaces met at a more grazing angle count as met at this cosine when the skin gap is kept,
// so that a near miss does not stop the whole move.
constexpr float kMinFacing = 0.1f;
// A surface this much beyond the skin still counts as touched.
constexpr float kTouchSlack = 0.005f;
// How far past a slanted contact the probe for the surface beneath it looks.
constexpr float kEdgeProbe = 0.02f;

// One move of the capsule: step up, slide sideways, step down. A move that climbed higher than a
// step, or stepped onto ground too steep to stand on, is made again without stepping up.
class Mover {
 public:
  Mover(Backend& backend, const ColliderProxy& self, float radius, float cylinder, float skin,
        float step_offset, float slope_limit)
      : backend_(backend),
        self_(self),
        radius_(radius),
        cylinder_(cylinder),
        skin_(skin),
        step_offset_(step_offset),
        min_walkable_y_(std::cos(slope_limit * kDeg2Rad)) {}

  struct Result {
    Vec3 position;
    uint8_t flags = kCollidedNone;
    bool grounded = false;
  };

  Result move(Vec3 start, Vec3 motion, bool was_grounded) {
    const bool sideways = motion.x * motion.x + motion.z * motion.z > kTiny * kTiny;
    if (was_grounded && sideways && step_offset_ > 0) {
      const Attempt a = attempt(start, motion, step_offset_);
      if (a.acceptable) return a.result;
    }
    return attempt(start, motion, 0).result;
  }

 private:
  struct Attempt {
    Result result;
    bool acceptable = true;
  };

  Attempt attempt(Vec3 start, Vec3 motion, float step) {
    Attempt a;
    Result& r = a.result;
    pos_ = start;
    flags_ = kCollidedNone;
    const float rise_wanted = std::max(motion.y, 0.0f);
    const float risen = up_pass(step + rise_wanted);
    side_pass(Vec3(motion.x, 0, motion.z));
    const float undo = std::max(risen - rise_wanted, 0.0f);
    const std::optional<SweepHit> ground =
        pass(vec3::down, undo + std::max(-motion.y, 0.0f), skin_);
    r.position = pos_;
    r.grounded = ground && ground->normal.y > 0;
    if (ground) flags_ |= r.grounded ? kCollidedBelow : kCollidedSides;
    r.flags = flags_;
    const float climbed = pos_.y - start.y - rise_wanted;
    if (climbed > step_offset_ + kStepTolerance) a.acceptable = false;
    if (step > 0 && ground) {
      // Landing on an edge higher than a step, or on ground too steep to stand on, would let it
      // creep up a little every move.
      const float foot = start.y - 0.5f * cylinder_ - radius_;
      if (ground->point.y > foot + step + kStepTolerance) a.acceptable = false;
      if (surface_normal(*ground).y < min_walkable_y_) a.acceptable = false;
    }
    return a;
  }

  // Moves `len` along `dir` as far as it can while keeping a gap of the skin width, measured
  // along the normal of what is in the way. Returns what it touched: something within the skin
  // (and `probe` further) once it has moved.
  std::optional<SweepHit> pass(Vec3 dir, float len, float probe) {
    const float reach = (skin_ + probe) / kMinFacing;
    std::optional<SweepHit> hit =
        backend_.sweep_capsule(self_, radius_, cylinder_, pos_, dir * (len + reach));
    travelled_ = len;
    if (hit) {
      const float facing = std::max(-dot(dir, hit->normal), kMinFacing);
      travelled_ = std::clamp(hit->distance - skin_ / facing, 0.0f, len);
      const float gap = (hit->distance - travelled_) * facing;
      if (gap > skin_ + probe + kTouchSlack) hit.reset();  // seen ahead, not reached
    }
    pos_ += dir * travelled_;
    return hit;
  }

  // The normal of the surface under a contact: a capsule resting on the edge of a step touches
  // it at a slant, while the step's top is level.
  Vec3 surface_normal(const SweepHit& hit) const {
    if (hit.normal.y >= min_walkable_y_) return hit.normal;
    const Vec3 out = normalized(Vec3(hit.point.x - pos_.x, 0, hit.point.z - pos_.z));
    if (out == vec3::zero) return hit.normal;
    // Bullet's rays miss convex surfaces they start within a centimetre of: start higher.
    const Vec3 above = hit.point + out * kEdgeProbe + vec3::up * (5 * kEdgeProbe);
    const std::optional<SweepHit> under =
        backend_.probe_ray(self_, above, above + vec3::down * (10 * kEdgeProbe));
    return under ? under->normal : hit.normal;
  }

  float up_pass(float up) {
    if (up <= 0) return 0;
    const float before = pos_.y;
    if (pass(vec3::up, up, 0)) flags_ |= kCollidedAbove;
    return pos_.y - before;
  }

  // Slides along whatever is in the way as if it were a wall: steps and slopes are climbed by
  // stepping up before and down after, never by sliding up them.
  void side_pass(Vec3 wish) {
    Vec3 remaining = wish;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = length(remaining);
      if (len < kTiny) return;
      const Vec3 dir = remaining / len;
      const std::optional<SweepHit> hit = pass(dir, len, 0);
      if (!hit) return;
      flags_ |= kCollidedSides;
      const Vec3 n = normalized(Vec3(hit->normal.x, 0, hit->normal.z));
      if (n == vec3::zero) return;
      remaining = dir * (len - travelled_);
      remaining -= dot(remaining, n) * n;
      if (dot(remaining, wish) <= 0) return;
    }
  }

  Backend& backend_;
  const ColliderProxy& self_;
  float radius_;
  float cylinder_;
  float skin_;
  float step_offset_;
  float min_walkable_y_;
  Vec3 pos_{0};
  float travelled_ = 0;  // by the last pass
  uint8_t flags_ = kCollidedNone;
};

}  // namespace

void CharacterController::describe(TypeBuilder<CharacterController>& t) {
  t.field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("center", &CharacterController::center)
      .field("step_offset", &CharacterController::step_offset)
      .field("slope_limit", &CharacterController::slope_limit)
      .field("skin_width", &CharacterController::skin_width);
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kCapsule;
  s.center = center;
  s.radius = radius + skin_width;
  s.height = std::max(height, 2 * radius) + 2 * skin_width;
  s.direction = 1;
  return s;
}

uint8_t CharacterController::move(Vec3 motion) {
  const bool was_grounded = grounded_;
  grounded_ = false;
  flags_ = kCollidedNone;
  Vec3 moved = motion;
  PhysicsWorld* world = physics();
  if (world && physics_proxy()) world->backend().ensure_current();
  ColliderProxy* self = world ? physics_proxy() : nullptr;
  if (self && self->object) {
    const Vec3 scale = glm::abs(transform().lossy_scale());
    const float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    const float h = std::max(height * scale.y, 2 * r);
    const float skin = std::max(skin_width, 1e-3f);
    Mover mover(world->backend(), *self, r, h - 2 * r, skin, step_offset, slope_limit);
    const Vec3 start = transform().transform_point(center);
    const Mover::Result result = mover.move(start, motion, was_grounded);
    moved = result.position - start;
    grounded_ = result.grounded;
    flags_ = result.flags;
    world->backend().move_controller(*self, moved);
  } else {
    transform().set_position(transform().position() + moved);
  }
  const double dt = Engine::exists() ? Engine::get().delta_time() : 0;
  velocity_ = dt > 0 ? moved / static_cast<float>(dt) : Vec3(0);
  return flags_;
}

}  // namespace rt
