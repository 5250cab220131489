/*
 * Stores a pose relative to the parent and derives the world pose on demand. The local setters
 * mark the cached world matrix stale here and below, and the next read rebuilds it, ancestors
 * first. World-space setters convert their argument into the parent's space and end in a local
 * setter, so the local values stay the single source. World rotation and lossy scale don't come
 * from the matrix: they are composed up the parent chain at each call.
 */
#include "runtime/core/transform.h"

#include "runtime/core/object.h"

namespace rt {

Transform* Transform::parent() const {
  Object* p = object_->parent();
  return p ? &p->transform() : nullptr;
}

// The early return relies on a clean transform never sitting under a dirty one. update_world()
// keeps that true, because it cleans the ancestors before it clears its own flag.
void Transform::invalidate() {
  if (world_dirty_) return;  // everything below a dirty transform is dirty already
  world_dirty_ = true;
  for (const auto& child : object_->children())
    child->transform().invalidate();
}

void Transform::set_local_position(Vec3 p) {
  local_position_ = p;
  // Clearing the flag gets past the early return in invalidate(), so the direct children are
  // visited even if this transform was already dirty.
  world_dirty_ = false;
  invalidate();
}

void Transform::set_local_rotation(Quat r) {
  local_rotation_ = glm::normalize(r);
  world_dirty_ = false;
  invalidate();
}

void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  world_dirty_ = false;
  invalidate();
}

void Transform::set_local_pose(Vec3 position, Quat rotation, Vec3 scale) {
  local_position_ = position;
  local_rotation_ = glm::normalize(rotation);
  local_scale_ = scale;
  world_dirty_ = false;
  invalidate();
}

void Transform::update_world() const {
  const Mat4 local = trs(local_position_, local_rotation_, local_scale_);
  const Transform* p = parent();
  // The parent's local_to_world() rebuilds any stale ancestors first, then the local matrix is
  // applied inside the result.
  world_ = p ? p->local_to_world() * local : local;
  world_dirty_ = false;
  // Zero is skipped when the counter wraps, so a user of world_version() can keep 0 for "nothing
  // derived yet".
  if (++world_version_ == 0) world_version_ = 1;
}

Mat4 Transform::world_to_local() const {
  return glm::inverse(local_to_world());
}

Vec3 Transform::position() const {
  return Vec3(local_to_world()[3]);
}

// Composed from quaternions rather than read from the matrix, where scale and skew would be mixed
// in.
Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

Vec3 Transform::lossy_scale() const {
  const Transform* p = parent();
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

// With an unrotated parent at (10, 0, 0) and scale 2, a world x of 14 is stored as local x 2.
void Transform::set_position(Vec3 p) {
  const Transform* par = parent();
  set_local_position(par ? par->inverse_transform_point(p) : p);
}

void Transform::set_rotation(Quat r) {
  const Transform* par = parent();
  // Solves parent * local = r for local, hence the inverse on the left.
  set_local_rotation(par ? inverse(par->rotation()) * r : r);
}

void Transform::set_position_and_rotation(Vec3 p, Quat r) {
  const Transform* par = parent();
  if (!par) {
    set_local_pose(p, r, local_scale_);
    return;
  }
  // One combined set marks the subtree once instead of twice.
  set_local_pose(par->inverse_transform_point(p), inverse(par->rotation()) * r, local_scale_);
}

Vec3 Transform::forward() const {
  return rotation() * vec3::forward;
}
Vec3 Transform::right() const {
  return rotation() * vec3::right;
}
Vec3 Transform::up() const {
  return rotation() * vec3::up;
}

Vec3 Transform::transform_point(Vec3 p) const {
  return rt::transform_point(local_to_world(), p);
}
Vec3 Transform::transform_direction(Vec3 d) const {
  return rotation() * d;
}
Vec3 Transform::transform_vector(Vec3 v) const {
  return rt::transform_direction(local_to_world(), v);
}
Vec3 Transform::inverse_transform_point(Vec3 p) const {
  return rt::transform_point(world_to_local(), p);
}
Vec3 Transform::inverse_transform_direction(Vec3 d) const {
  return inverse(rotation()) * d;
}

void Transform::translate(Vec3 delta, Space space) {
  // Only rotation is applied to the delta, so a step of 1 moves 1 world unit even on a scaled
  // object.
  const Vec3 world_delta = space == Space::kSelf ? transform_direction(delta) : delta;
  set_position(position() + world_delta);
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
  const Quat q = euler(euler_degrees);
  if (space == Space::kSelf) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    set_local_rotation(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  const Quat q = angle_axis(degrees, axis);
  if (space == Space::kSelf) {
    set_local_rotation(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = angle_axis(degrees, axis);
  // Swings the offset from the point and turns the object equally. Half a turn about y around (1,
  // 0, 0) takes (3, 0, 0) to (-1, 0, 0).
  set_position_and_rotation(point + q * (position() - point), q * rotation());
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction to face, so the rotation is left
  // alone.
  if (length(dir) < 1e-6f) return;
  set_rotation(look_rotation(dir, world_up));
}

}  // namespace rt
