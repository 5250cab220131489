#pragma once
// Where a launched grenade comes down: its flight under gravity and its body's drag, stepped as
// the physics steps it, until the path first strikes something.

#include <optional>

#include "runtime/math/math.h"
#include "runtime/physics/physics_world.h"

namespace game {

class Weapon;

// How a grenade leaves the muzzle.
struct GrenadeLaunch {
  rt::Vec3 position{0};
  rt::Vec3 velocity{0};  // metres per second
  float drag = 0;        // the body's drag: the speed falls by drag x dt per step
};

// The first thing the flight strikes within `max_time_s`, or none (it flies off the world).
std::optional<rt::RaycastHit> predict_landing(const GrenadeLaunch& launch, rt::Vec3 gravity,
                                              float max_time_s);

// How the weapon's next projectile leaves its muzzle, or none when it launches no rigid body.
std::optional<GrenadeLaunch> grenade_launch(const Weapon& gun);

// Where the weapon's next grenade lands, with the physics world's gravity.
std::optional<rt::RaycastHit> predict_grenade(const Weapon& gun);

// The blast radius of the weapon's projectile (0 when it carries no explosive).
float grenade_blast_radius(const Weapon& gun);

}  // namespace game
