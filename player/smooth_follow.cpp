/*
 * Runs one follow per activation: the waiting pose and damping are stored once, before
 * begin_follow and its routine change them, and a later activation restores them before following
 * again. The late frame then eases yaw and height towards the target and rebuilds the camera's
 * place from them.
 */
#include "player/smooth_follow.h"

#include "runtime/core/engine.h"

namespace game {

void SmoothFollow::describe(rt::TypeBuilder<SmoothFollow>& t) {
  t.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("rotationDamping", &SmoothFollow::rotationDamping);
}

void SmoothFollow::on_start() {
  // Pose in world terms, so it still holds after the camera has left its parent.
  waiting_position_ = transform().position();
  waiting_rotation_ = transform().rotation();
  start_height_damping_ = heightDamping;
  start_rotation_damping_ = rotationDamping;
  begin_follow();
}

// Only again after a first start: the first activation follows from on_start, before the first
// frame, as the shot expects.
void SmoothFollow::on_enable() {
  // Before on_start the stored position is still the origin, and restoring it would throw the
  // camera there.
  if (!is_started()) return;
  transform().set_position(waiting_position_);
  transform().set_rotation(waiting_rotation_);
  heightDamping = start_height_damping_;
  rotationDamping = start_rotation_damping_;
  begin_follow();
}

void SmoothFollow::begin_follow() {
  target = rt::find_with_tag(kTargetTag);
  if (!target) return;  // nothing to follow: the camera stays put and time runs on as it was
  object().set_parent(nullptr, true);
  start_routine(Chnage(), "Chnage");
  rt::set_time_scale(kSlowTimeScale);
}

rt::Routine SmoothFollow::Chnage() {
  // Game time: 1.5 s at a scale of 0.6 lasts 2.5 real seconds.
  co_await rt::wait(kSlowSeconds);
  heightDamping = 0.1f;
  rotationDamping = 2;
  rt::set_time_scale(1);
}

void SmoothFollow::on_late_frame() {
  if (!target) return;
  const rt::Transform& followed = target->transform();
  const rt::Vec3 aim = followed.position();
  const float dt = rt::delta_time();
  rt::Transform& t = transform();
  // Damping times frame time is the share of the remaining gap closed: 3 at 0.02 s closes 6
  // percent.
  const float yaw =
      rt::lerp_angle(t.euler_angles().y, followed.euler_angles().y, rotationDamping * dt);
  const float y = rt::lerp(t.position().y, aim.y + height, heightDamping * dt);
  // Only yaw turns the offset, so a pitching target does not swing the camera up or down.
  rt::Vec3 place = aim - rt::euler(0, yaw, 0) * rt::vec3::forward * distance;
  place.y = y;
  t.set_position(place);
  t.look_at(aim);
}

}  // namespace game
