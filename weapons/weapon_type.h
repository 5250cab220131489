#pragma once
// The kinds of gun and the ways a gun delivers a shot; content names them by their value names.

#include <array>
#include <cstdint>

#include "runtime/core/fields.h"

namespace game {

// What kind of gun a Weapon is. Rifles and Gatling guns fire automatically; a shotgun scatters.
enum class WeaponType : int32_t {
  Pistol = 0,
  Rifle = 1,
  Shotgun = 2,
  GatlingGun = 3,
  GrenadeLauncher = 4,
  MissileLauncher = 5,
};

// How a Weapon delivers a shot: instant rays, or one launched physical body.
enum class AmmoType : int32_t {
  Raycast = 0,
  Projectile = 1,
};

}  // namespace game

namespace rt {
template <>
struct EnumNames<game::WeaponType> {
  static constexpr std::array names{"Pistol",     "Rifle",           "Shotgun",
                                    "GatlingGun", "GrenadeLauncher", "MissileLauncher"};
};
template <>
struct EnumNames<game::AmmoType> {
  static constexpr std::array names{"Raycast", "Projectile"};
};
}  // namespace rt
