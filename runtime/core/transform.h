#pragma once
// The position, rotation and scale of an object relative to its parent, and the world pose derived
// from them (cached until something above or at the object moves).

#include <cstdint>

#include "runtime/math/math.h"

namespace rt {

class Object;

// Which axes translate() and rotate() are expressed in.
enum class Space { kSelf, kWorld };

class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *object_; }
  // The parent's transform, or null for a top-level object.
  Transform* parent() const;

  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  Vec3 local_euler_angles() const { return rt::euler_angles(local_rotation_); }
  void set_local_position(Vec3 p);
  void set_local_rotation(Quat r);
  void set_local_scale(Vec3 s);
  void set_local_euler_angles(Vec3 degrees) { set_local_rotation(euler(degrees)); }
  void set_local_pose(Vec3 position, Quat rotation, Vec3 scale);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 euler_angles() const { return rt::euler_angles(rotation()); }
  // The world scale, ignoring any skew that rotated non-uniform parents introduce.
  Vec3 lossy_scale() const;
  void set_position(Vec3 p);
  void set_rotation(Quat r);
  void set_euler_angles(Vec3 degrees) { set_rotation(euler(degrees)); }
  void set_position_and_rotation(Vec3 p, Quat r);

  const Mat4& local_to_world() const {
    if (world_dirty_) update_world();
    return world_;
  }
  Mat4 world_to_local() const;
  // Changes each time the world matrix is worked out anew (never 0), so what is derived from it
  // can be kept until it changes.
  uint32_t world_version() const {
    if (world_dirty_) update_world();
    return world_version_;
  }

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  Vec3 transform_point(Vec3 local_point) const;
  Vec3 transform_direction(Vec3 local_direction) const;  // rotation only
  Vec3 transform_vector(Vec3 local_vector) const;        // rotation and scale
  Vec3 inverse_transform_point(Vec3 world_point) const;
  Vec3 inverse_transform_direction(Vec3 world_direction) const;

  void translate(Vec3 delta, Space space = Space::kSelf);
  // Rotates by Euler angles in degrees, about the object's own axes or the world's.
  void rotate(Vec3 euler_degrees, Space space = Space::kSelf);
  void rotate(Vec3 axis, float degrees, Space space = Space::kSelf);
  void rotate_around(Vec3 point, Vec3 axis, float degrees);
  // Turns forward towards `target`, with up as near `world_up` as it can be.
  void look_at(Vec3 target, Vec3 world_up = vec3::up);

  // Marks this transform and everything below it as moved.
  void invalidate();

 private:
  void update_world() const;

  Object* object_;
  mutable bool world_dirty_ = true;
  mutable uint32_t world_version_ = 0;
  Vec3 local_position_{0, 0, 0};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1, 1, 1};
  mutable Mat4 world_{1.0f};
};

}  // namespace rt
