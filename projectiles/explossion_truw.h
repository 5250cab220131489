#pragma once
// Rides on a bullet (or a child of it) and changes the bullet's speed on a fixed schedule: an
// almost-stop in mid-flight, then a speed-up again.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class BulletScript;

class ExplossionTruw : public rt::Behaviour {
 public:
  float timer = 0;      // seconds added to the second and third waits of the schedule
  float stopspeed = 0;  // seconds from the first frame to the near-stop

  static void describe(rt::TypeBuilder<ExplossionTruw>& t) {
    t.field("timer", &ExplossionTruw::timer).field("stopspeed", &ExplossionTruw::stopspeed);
  }

  void on_start() override;
  // The schedule: speed 2 after `stopspeed`, 30 and then 100 after two more waits.
  rt::Routine active();

 private:
  // The bullet on this object or its nearest ancestor that has one; null if none.
  BulletScript* bullet() const;
};

}  // namespace game
