#pragma once
// A wary animal: it sees the hunter in a cone in front of it (not through cover, and less far
// when the hunter keeps still or crouches), hears a shot within the distance the gun carries and
// hears a walking hunter close by. The first time it senses the hunter it starts the reaction its
// other behaviour already has for a shot: an idle herd bolts for its escape as at the first shot,
// a predator charges the camp at its run. Missions switch it on per animal in their design; an
// animal without it behaves exactly as its own behaviour says.

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"

namespace game {

class Wary : public rt::Behaviour {
 public:
  float sightRange = 70;      // metres at which it sees a standing, moving hunter in its cone
  float sightAngle = 60;      // half the cone's width, degrees either side of its heading
  float stillFactor = 0.6f;   // the sight range's share for a hunter who keeps still
  float crouchFactor = 0.5f;  // the share for a crouching hunter (with stillness: both)
  float hearing = 1;          // the share of a gun's carry at which it hears the shot
  float footsteps = 18;       // metres at which it hears a walking hunter (halved when crouching)
  float chargeSpeed = 0;      // a predator's run once alerted, metres a second; 0 keeps its pace
  float eyeHeight = 1;        // metres above its feet that it looks from
  bool alerted = false;
  std::string sensedBy;  // "sight", "shot" or "footsteps": what alerted it

  static void describe(rt::TypeBuilder<Wary>& t);
  void on_start() override;
  void on_fixed_step() override;

  // The distance at which it sees the hunter now, by stance.
  float sight_range_now() const;
  // Whether the hunter is in its cone, in range and not behind cover.
  bool sees_hunter() const;
  bool hears_shot() const;
  bool hears_footsteps() const;

 private:
  void alert(const char* sense);
  rt::Vec3 eye() const;

  int shots_heard_ = 0;  // the hunter's shot count when it last listened
};

}  // namespace game
