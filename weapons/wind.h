#pragma once
// The wind of a mission: it carries a bullet sideways once the bullet has flown past
// `driftStart` metres, by `driftPerMetre` metres for every metre further and every metre a second
// of wind across the shot. A mission's content holds one Wind when the mission has wind; the
// shots of ray guns and the HUD's readout ask for the one that is on.

#include <optional>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"
#include "runtime/physics/physics_world.h"

namespace game {

class Wind : public rt::Behaviour {
 public:
  float speed = 0;               // metres a second
  float toward = 0;              // the compass heading it blows to, degrees (0: +z, 90: +x)
  float driftStart = 150;        // metres a bullet flies before the wind moves it
  float driftPerMetre = 0.004f;  // sideways metres per metre beyond the start, per m/s across

  static void describe(rt::TypeBuilder<Wind>& t);
  void on_enable() override;
  void on_disable() override;

  // The wind that is on in the running mission, or none.
  static Wind* current();
  // The horizontal wind, metres a second.
  rt::Vec3 velocity() const;
  // How far sideways a bullet fired along `direction` is carried by the time it has flown
  // `distance_m`.
  rt::Vec3 drift(rt::Vec3 direction, float distance_m) const;

 private:
  static inline rt::Ref<Wind> current_;
};

// A bullet's flight from `origin` along `direction`: a straight ray, turned aside by the wind
// that is on from the wind's start on. The distance of a hit is measured along the flight.
std::optional<rt::RaycastHit> windblown_ray(rt::Vec3 origin, rt::Vec3 direction);

}  // namespace game
