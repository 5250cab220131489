#include "weapons/casing.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/core/object.h"

namespace game {

float terrain_height(const rt::TerrainCollider& terrain, rt::Vec3 at) {
  const rt::Transform& t = terrain.transform();
  const rt::Vec3 local = t.inverse_transform_point(at);
  if (!terrain.heightmap) return t.position().y;
  const float h = terrain.heightmap->surface_height_at(local.x, local.z);
  return t.transform_point({local.x, h, local.z}).y;
}

rt::Vec3 terrain_normal(const rt::TerrainCollider& terrain, rt::Vec3 at) {
  const rt::Transform& t = terrain.transform();
  if (!terrain.heightmap) return t.transform_direction(rt::vec3::up);
  const rt::Vec3 local = t.inverse_transform_point(at);
  const rt::Vec2 slope = terrain.heightmap->surface_slope_at(local.x, local.z);
  // The triangle's two rises in world space; in this left-handed frame up is z across x.
  const rt::Vec3 along_x = t.transform_vector({1, slope.x, 0});
  const rt::Vec3 along_z = t.transform_vector({0, slope.y, 1});
  return rt::normalized(rt::cross(along_z, along_x));
}

void Casing::describe(rt::TypeBuilder<Casing>& t) {
  t.field("gravity", &Casing::gravity)
      .field("bounce", &Casing::bounce)
      .field("radius", &Casing::radius)
      .field("lifetime_s", &Casing::lifetime_s)
      .field("settle_speed", &Casing::settle_speed);
}

void Casing::throw_from_port(rt::Vec3 velocity, rt::Vec3 spin_axis, float spin_dps,
                             rt::TerrainCollider* ground) {
  velocity_ = velocity;
  spin_axis_ = rt::normalized(spin_axis);
  spin_dps_ = spin_dps;
  ground_ = ground;
  age_s_ = 0;
  resting_ = false;
}

void Casing::on_frame() {
  const float dt = rt::delta_time();
  age_s_ += dt;
  if (age_s_ >= lifetime_s) {
    object().set_active(false);
    return;
  }
  if (!resting_) fly(dt);
}

void Casing::fly(float dt) {
  rt::Transform& t = transform();
  velocity_.y -= gravity * dt;
  t.set_position(t.position() + velocity_ * dt);
  t.set_rotation(rt::angle_axis(spin_dps_ * dt, spin_axis_) * t.rotation());
  if (!ground_) return;
  const float ground_y = terrain_height(*ground_, t.position());
  if (t.position().y - radius <= ground_y && velocity_.y < 0) land(ground_y);
}

void Casing::land(float ground_y) {
  if (-velocity_.y < settle_speed) {
    lie_down(ground_y);
    return;
  }
  // A bounce: it jumps back up a little, skids on and tumbles slower.
  rt::Transform& t = transform();
  t.set_position({t.position().x, ground_y + radius, t.position().z});
  velocity_ = {velocity_.x * 0.5f, -velocity_.y * bounce, velocity_.z * 0.5f};
  spin_dps_ *= 0.5f;
}

void Casing::lie_down(float ground_y) {
  rt::Transform& t = transform();
  // On its side on the drawn ground, tilted with it: its length (the mesh's z) along the ground,
  // the way it was pointing, and its axis a radius off the surface.
  const rt::Vec3 up = ground_ ? terrain_normal(*ground_, t.position()) : rt::vec3::up;
  rt::Vec3 along = t.forward() - up * rt::dot(t.forward(), up);
  if (rt::length(along) < 1e-3f) along = t.right() - up * rt::dot(t.right(), up);
  t.set_rotation(rt::look_rotation(rt::normalized(along), up));
  t.set_position({t.position().x, ground_y + radius / std::max(up.y, 0.2f), t.position().z});
  velocity_ = rt::Vec3(0);
  spin_dps_ = 0;
  resting_ = true;
}

}  // namespace game
