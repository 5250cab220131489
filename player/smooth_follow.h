#pragma once
// The follow camera of the bullet-camera shot: when it first becomes active it finds the bullet
// (the object tagged "Bullet"), leaves its parent and slows the game down; from then on it flies
// behind and above the bullet, turning with it and looking at it. After 1.5 s of game time the
// game runs at normal speed again and the camera's height and turn lag loosen. A camera shot that
// missed switches it off; switched on for the next shot, it starts over from where it waited,
// with the lag it had, behind the new bullet.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class SmoothFollow : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> target;  // the followed object; set by the tag search at start
  float distance = 10;         // horizontal distance behind the target
  float height = 5;            // height above the target's position
  float heightDamping = 2;     // per second: how fast the height approaches the wanted height
  float rotationDamping = 3;   // per second: how fast the yaw approaches the target's yaw

  static constexpr const char* kTargetTag = "Bullet";
  static constexpr double kSlowTimeScale = 0.6;
  static constexpr double kSlowSeconds = 1.5;

  static void describe(rt::TypeBuilder<SmoothFollow>& t);

  void on_start() override;
  void on_enable() override;
  void on_late_frame() override;
  // Ends the slow motion once its time is up, and loosens the lag.
  rt::Routine Chnage();

 private:
  // Finds the bullet, slows the game down and starts the routine that ends the slow motion.
  void begin_follow();

  rt::Vec3 waiting_position_{0};  // where the camera stood when it first became active
  rt::Quat waiting_rotation_ = rt::identity_rotation();
  float start_height_damping_ = 2;  // the lag of the first phase, as the scene set it
  float start_rotation_damping_ = 3;
};

}  // namespace game
