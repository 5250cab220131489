/*
 * Detects shots by watching the gun's FireTimeStamp change, with no call from the gun. Each change
 * restarts a timer, and the time since then sets how far the model is posed from the rest pose
 * taken at start.
 */
#include "weapons/gun_kick.h"

#include "runtime/core/engine.h"

namespace game {

void GunKick::describe(rt::TypeBuilder<GunKick>& t) {
  t.field("gun", &GunKick::gun)
      .field("model", &GunKick::model)
      .field("casings", &GunKick::casings)
      .field("kick_back", &GunKick::kick_back)
      .field("kick_up", &GunKick::kick_up)
      .field("settle_seconds", &GunKick::settle_seconds);
}

void GunKick::on_start() {
  // Starting from the current stamp keeps an earlier value from counting as a shot on the first
  // frame.
  if (gun) last_shot_stamp_ = gun->FireTimeStamp;
  if (!model) return;
  rest_position_ = model->transform().local_position();
  rest_rotation_ = model->transform().local_rotation();
}

void GunKick::on_late_frame() {
  if (!gun || !model) return;
  // Each shot moves the gun's stamp on to the time the next may fire.
  if (gun->FireTimeStamp != last_shot_stamp_) {
    last_shot_stamp_ = gun->FireTimeStamp;
    since_shot_s_ = 0;
    if (casings && casings->object().active_in_hierarchy()) casings->eject();
  } else {
    since_shot_s_ += rt::delta_time();
  }
  // Squaring makes the kick fade fast at first and gently at the end: 0.07 s into 0.14, left is
  // 0.5 and strength 0.25.
  const float left = settle_seconds > 0 ? 1 - since_shot_s_ / settle_seconds : 0;
  pose(left > 0 ? left * left : 0);
}

void GunKick::on_disable() {
  since_shot_s_ = 1e9f;
  if (model) pose(0);
}

void GunKick::pose(float strength) {
  rt::Transform& t = model->transform();
  t.set_local_position(rest_position_ +
                       rt::Vec3(0, 0.2f * kick_back * strength, -kick_back * strength));
  t.set_local_rotation(rest_rotation_ * rt::euler(-kick_up * strength, 0, 0));
}

}  // namespace game
