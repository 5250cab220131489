#pragma once
// Components that end things by contact or by time rather than by hit points: an attacker that
// kills protected objects it touches, an escape zone that removes arriving animals and fails the
// mission at a threshold, and a timer that removes its object.

#include "missions/escape_zone.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

// An attacker: touching an object tagged "Dirt" kills that object's Failed receiver.
class Attack : public rt::Behaviour {
 public:
  void on_collision(const rt::Collision& collision) override;
};

// An escape zone: removes the ground animals that touch it; `mycount` arrivals fail the mission.
class destroy : public rt::Behaviour, public EscapeZone {
 public:
  // Animals that have touched the zone since it started.
  int count = 0;
  // Arrivals that fail the mission.
  int mycount = 0;

  static void describe(rt::TypeBuilder<destroy>& t) {
    t.field("count", &destroy::count).field("mycount", &destroy::mycount);
  }
  void on_start() override { count = 0; }
  void on_collision(const rt::Collision& collision) override;
  int escaped() const override { return count; }
};

// Removes its own object `dieTime` seconds after its first frame, playing its sound first when
// `deathsound` is set.
class DieTimer : public rt::Behaviour {
 public:
  float dieTime = 10;
  // Only tested for presence: when set, the object's own audio source is played at 0.6 s.
  rt::Ref<rt::Object> deathsound;

  static void describe(rt::TypeBuilder<DieTimer>& t) {
    t.field("dieTime", &DieTimer::dieTime).field("deathsound", &DieTimer::deathsound);
  }
  void on_start() override;
  rt::Routine Kill();
};

// The ground-animal tags, in the order the escape zone tests them.
bool is_ground_animal_tag(const std::string& tag);

}  // namespace game
