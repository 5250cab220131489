#pragma once
// The hunter's stance: "Crouch" (the C key or the on-screen button) toggles crouching, which
// lowers the view and slows the walk; every fixed step it publishes the hunter's presence
// (eyes, speed, stance) for the wary animals.

#include "player/pressed_look.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/image.h"

namespace game {

class FpsC;

class Crouch : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> head;  // the view, lowered by `drop` while crouching
  float drop = 0.6f;         // metres
  float walkFactor = 0.5f;   // the walking speed while crouching, as a share of the standing one
  float lowerRate = 4;       // metres a second the view moves down or up
  bool crouching = false;
  rt::Ref<rt::ui::Image> button;  // the on-screen button, lit while crouching

  static void describe(rt::TypeBuilder<Crouch>& t);
  void on_start() override;
  void on_enable() override;
  void on_disable() override;
  void on_frame() override;
  void on_fixed_step() override;
  // Crouches or stands up.
  void toggle();

 private:
  void publish();

  PressedLook look_;
  FpsC* walk_ = nullptr;
  float standing_speed_ = 0;
  float standing_eye_ = 0;  // the head's local height when standing
  float lowered_ = 0;       // how far the view is down now
  rt::Vec3 last_position_{0};
  bool has_last_ = false;
};

}  // namespace game
