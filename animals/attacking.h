#pragma once
// A predator that heads for the point named "path" and fails the mission when it gets there.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class Attacking : public rt::Behaviour {
 public:
  // Attacking animals stop for good (the bullet-camera shot has been fired).
  static inline bool isstop = false;

  static rt::Json dump_statics() { return {{"isstop", isstop}}; }
};

}  // namespace game
