#pragma once
// Crows over the kills: in a mission with crows, a few birds come to wheel above each carcass a
// little while after the kill and stay for the mission. They are pictures only: no collider,
// receiver, tag or marker, so no shot, counter, spawner or zone ever sees them.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/math/math.h"

namespace game {

// Flies a level circle round `centre`, banking into the turn, wings flapping as its clip plays.
class CircleOver : public rt::Behaviour {
 public:
  rt::Vec3 centre{0};
  float radius = 5;        // metres
  float speed = 40;        // degrees of the circle a second; negative circles the other way
  float angle = 0;         // where on the circle it is, degrees
  float bobHeight = 0.4f;  // metres it rises and sinks as it goes round

  static void describe(rt::TypeBuilder<CircleOver>& t);
  void on_frame() override;
};

// On a mission's content: sends `perCarcass` copies of `crow` to circle each carcass that falls
// while it is active, `arriveSeconds` after the kill.
class CarrionCrows : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> crow;  // a crow of meshes and clips, with a CircleOver
  int perCarcass = 2;
  float arriveSeconds = 3;  // game seconds after the kill
  float height = 8;         // metres above the carcass, give or take a little per bird

  static void describe(rt::TypeBuilder<CarrionCrows>& t);
  void on_frame() override;

 private:
  struct Waiting {
    rt::Ref<rt::Object> carcass;
    float left_s;
  };
  void look_for_carcasses();
  void send_crows(const rt::Object& carcass);

  std::vector<rt::Ref<rt::Object>> seen_;  // falling carcasses already waited for
  std::vector<Waiting> waiting_;
  float until_look_s_ = 0;
};

}  // namespace game
