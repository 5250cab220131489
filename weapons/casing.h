#pragma once
// A spent brass casing thrown from a gun, for the eye only: it flies under gravity, tumbling,
// bounces on the snow, comes to rest lying on its side on the ground there and goes after a few
// seconds. It has no collider, so no bullet, ray or aim ever meets it, and it draws nothing from
// the game's random numbers.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"
#include "runtime/physics/colliders.h"

namespace game {

// The height of the terrain's surface below (or above) `at`, in world space; `at` outside the
// terrain's grid takes the height at its nearest edge.
float terrain_height(const rt::TerrainCollider& terrain, rt::Vec3 at);
// The up of the terrain's drawn surface below `at`, in world space (world up without a height map).
rt::Vec3 terrain_normal(const rt::TerrainCollider& terrain, rt::Vec3 at);

class Casing : public rt::Behaviour {
 public:
  float gravity = 9.81f;      // metres per second squared
  float bounce = 0.35f;       // share of the speed into the ground a bounce keeps
  float radius = 0.006f;      // metres from its axis to its side: how high it lies
  float lifetime_s = 5;       // game seconds from the throw until it goes
  float settle_speed = 0.6f;  // metres per second into the ground below which it stops bouncing

  static void describe(rt::TypeBuilder<Casing>& t);

  // Throws it from where it is, as it is turned: `velocity` in metres per second, spinning
  // `spin_dps` degrees per second about `spin_axis` (world space), onto `ground` (none: it falls
  // until its time is up).
  void throw_from_port(rt::Vec3 velocity, rt::Vec3 spin_axis, float spin_dps,
                       rt::TerrainCollider* ground);
  bool resting() const { return resting_; }
  float age_s() const { return age_s_; }

  void on_frame() override;

 private:
  void fly(float dt);
  void land(float ground_y);
  void lie_down(float ground_y);

  rt::Ref<rt::TerrainCollider> ground_;
  rt::Vec3 velocity_{0};
  rt::Vec3 spin_axis_{1, 0, 0};
  float spin_dps_ = 0;
  float age_s_ = 0;
  bool resting_ = false;
};

}  // namespace game
