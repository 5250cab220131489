/*
 * Lowers the hunter's eyes and walking speed while crouching and publishes the hunter's state
 * through HunterPresence. Starting records the standing values, toggling switches the speed at
 * once, frames ease the eye height, and fixed steps publish.
 */
#include "player/crouch.h"

#include <algorithm>

#include "player/fps_c.h"
#include "player/hunter_presence.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace game {

void Crouch::describe(rt::TypeBuilder<Crouch>& t) {
  t.field("head", &Crouch::head)
      .field("drop", &Crouch::drop)
      .field("walkFactor", &Crouch::walkFactor)
      .field("lowerRate", &Crouch::lowerRate)
      .field("crouching", &Crouch::crouching)
      .field("button", &Crouch::button)
      .method("toggle", &Crouch::toggle);
}

void Crouch::on_start() {
  walk_ = object().get_component<FpsC>();
  // Both speeds are worked out from this stored value, so repeated toggles never compound the
  // factor.
  if (walk_) standing_speed_ = walk_->speed;
  if (head) standing_eye_ = head->transform().local_position().y;
  look_.show(button, crouching);
}

void Crouch::on_enable() {
  // Drops the old position, so a move made while disabled is not measured as one step's speed.
  has_last_ = false;
}

void Crouch::on_disable() {
  HunterPresence::present = false;
}

void Crouch::toggle() {
  crouching = !crouching;
  if (walk_) walk_->speed = crouching ? standing_speed_ * walkFactor : standing_speed_;
  look_.show(button, crouching);
}

// The view sinks and rises at `lowerRate` rather than jumping.
void Crouch::on_frame() {
  if (rt::input::button_down("Crouch")) toggle();
  // The standing eye height is recorded in on_start, so the head must not be placed before then.
  if (!head || !is_started()) return;
  const float target = crouching ? drop : 0.0f;
  const float step = lowerRate * rt::delta_time();
  // The min and max stop the last step at the target: with a drop of 0.5 and steps of 0.2, it goes
  // 0.2, 0.4, 0.5.
  lowered_ =
      lowered_ < target ? std::min(target, lowered_ + step) : std::max(target, lowered_ - step);
  rt::Vec3 p = head->transform().local_position();
  p.y = standing_eye_ - lowered_;
  head->transform().set_local_position(p);
}

void Crouch::on_fixed_step() {
  publish();
}

void Crouch::publish() {
  const rt::Vec3 at = transform().position();
  if (has_last_) {
    const rt::Vec3 moved = at - last_position_;
    // Height is left out, so falling adds no speed. Dividing by the fixed step is right only
    // because publishing runs once per fixed step.
    HunterPresence::speed_mps = rt::length(rt::Vec3(moved.x, 0, moved.z)) / rt::fixed_delta_time();
  }
  last_position_ = at;
  has_last_ = true;
  HunterPresence::present = true;
  HunterPresence::crouching = crouching;
  HunterPresence::eye = head ? head->transform().position() : at;
}

}  // namespace game
