#pragma once
// First-person walking: moves the player's character controller from the virtual axes
// "Horizontal" and "Vertical", jumps while "Jump" is held on the ground, applies its own gravity,
// and switches the walk animation and walking sound on while the player walks.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/character_controller.h"

namespace game {

class FpsC : public rt::Behaviour {
 public:
  float speed = 6;                              // walking speed, units per second
  float jumpSpeed = 8;                          // upward speed a jump gives
  float gravity = 20;                           // downward acceleration, units per second squared
  rt::Vec3 moveDirection{0};                    // the velocity, kept between steps
  rt::Ref<rt::CharacterController> controller;  // its own object's; looked up at start
  rt::Ref<rt::Object> player;                   // carries the animator that plays the walk
  rt::Ref<rt::Object> walksound;  // active while walking, with a sound that plays while active
  rt::Ref<rt::Object> jumpSound;  // its audio source plays on each jump
  rt::Ref<rt::Object> landSound;  // optional: its audio source plays when a fall or jump lands

  static void describe(rt::TypeBuilder<FpsC>& t);

  void on_start() override;
  void on_fixed_step() override;

 private:
  // Plays the landing when the walker touches down from a fall faster than a step's.
  void note_landing(bool grounded);
  bool was_airborne_ = false;
  float fall_speed_ = 0;  // metres per second downwards in the last airborne step
  // The grounded part of a step; false when a missing scene object stops the step.
  bool ground_step();
  // Switches the walk animation and sound by the input; false when one of them is missing.
  bool show_walking(float h, float v);
};

}  // namespace game
