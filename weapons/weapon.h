#pragma once
// The player's gun.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class Weapon : public rt::Behaviour {
 public:
  // Idle animals start running to the target point: a shot has been fired.
  static inline bool idel_toWalk = false;
  // Idle-walk animals stop for good: the bullet-camera shot has been fired.
  static inline bool stoped = false;

  static rt::Json dump_statics() { return {{"idel_toWalk", idel_toWalk}, {"stoped", stoped}}; }
};

}  // namespace game
