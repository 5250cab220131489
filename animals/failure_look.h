#pragma once
// The last look before the failed panel: when a predator fails the mission by reaching the camp,
// the hunter's view turns to it for the moments the failure view shows, so the player sees what
// got through before the panel says so. It only moves the view.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/math/math.h"

namespace game {

class Attacking;

class FailureLook : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> failure_view;  // shown at the moment of failure, before the failed panel
  float turnSeconds = 0.6f;          // real seconds the view takes to come round to the predator
  float aimHeight = 0.8f;            // metres above the predator's feet that the view centres on

  static void describe(rt::TypeBuilder<FailureLook>& t);
  void on_late_frame() override;

  // The predator the view turns to, once the mission has failed to one.
  Attacking* culprit() const { return culprit_.get(); }

 private:
  void begin();
  void turn_view();

  rt::Ref<Attacking> culprit_;
  rt::Ref<rt::Object> view_;  // the main camera's object when the look began
  rt::Quat from_{1, 0, 0, 0};
  float elapsed_s_ = 0;
  bool begun_ = false;
};

}  // namespace game
