#pragma once
// The gun's two class-level flags that idle-walk animals read. They sit with the other shared state
// so that animals need not include the gun: Weapon inherits them, and to the gun's code they are
// Weapon::idel_toWalk and Weapon::stoped.

namespace game {

struct WeaponStatics {
  // Idle animals start running to the target point: a shot has been fired.
  static inline bool idel_toWalk = false;
  // Idle-walk animals stop for good: the bullet-camera shot has been fired.
  static inline bool stoped = false;
};

}  // namespace game
