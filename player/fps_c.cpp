/*
 * Keeps one velocity, moveDirection, and moves the controller by it once per fixed step. On the
 * ground, ground_step rebuilds it from the input axes; in the air the input is not read, so a jump
 * keeps the horizontal course it left with and gravity alone bends it. Landing detection runs
 * first and tests what the previous step stored about the fall.
 */
#include "player/fps_c.h"

#include "runtime/animation/animator.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace game {

void FpsC::describe(rt::TypeBuilder<FpsC>& t) {
  t.field("speed", &FpsC::speed)
      .field("jumpSpeed", &FpsC::jumpSpeed)
      .field("gravity", &FpsC::gravity)
      .field("moveDirection", &FpsC::moveDirection)
      .field("controller", &FpsC::controller)
      .field("player", &FpsC::player)
      .field("walksound", &FpsC::walksound)
      .field("jumpSound", &FpsC::jumpSound)
      .field("landSound", &FpsC::landSound);
}

void FpsC::on_start() {
  controller = object().get_component<rt::CharacterController>();
}

void FpsC::on_fixed_step() {
  if (!controller) return;
  // Comes before ground_step, whose false return ends the step early and would otherwise skip the
  // landing check.
  note_landing(controller->is_grounded());
  if (controller->is_grounded() && !ground_step()) return;
  const float dt = rt::delta_time();
  // Gravity also acts on the ground: an upright walker's y restarts at 0 there, so with gravity 20
  // and a 0.02 s step it moves down at 0.4.
  moveDirection.y -= gravity * dt;
  controller->move(moveDirection * dt);
}

void FpsC::note_landing(bool grounded) {
  constexpr float kLandingSpeed = 3;  // a walk down a slope stays below it; a jump lands at 8
  if (grounded && was_airborne_ && fall_speed_ > kLandingSpeed && landSound)
    if (auto* sound = landSound->get_component<rt::AudioSource>()) sound->play();
  was_airborne_ = !grounded;
  fall_speed_ = -moveDirection.y;
}

bool FpsC::ground_step() {
  const float h = rt::input::axis("Horizontal");
  const float v = rt::input::axis("Vertical");
  moveDirection = transform().transform_direction(rt::Vec3(h, 0, v)) * speed;
  if (!show_walking(h, v)) return false;
  if (!rt::input::button("Jump")) return true;
  rt::AudioSource* sound = jumpSound ? jumpSound->get_component<rt::AudioSource>() : nullptr;
  if (!sound) return false;
  sound->play();
  moveDirection.y = jumpSpeed;
  return true;
}

// Walking switches the animation first and standing still switches the sound first, so one of them
// may already have changed when the other is missing and this returns false.
bool FpsC::show_walking(float h, float v) {
  rt::Animator* walk = player ? player->get_component<rt::Animator>() : nullptr;
  const bool walking = h > 0 || v > 0 || h < 0 || v < 0;
  if (walking) {
    if (!walk) return false;
    walk->set_enabled(true);
    if (!walksound) return false;
    walksound->set_active(true);
    return true;
  }
  if (!walksound) return false;
  walksound->set_active(false);
  if (!walk) return false;
  walk->set_enabled(false);
  return true;
}

}  // namespace game
