#pragma once
// An animal that walks to the point named "path" on the navigation mesh.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class agantMove : public rt::Behaviour {
 public:
  // Moving animals stop steering to the target point; the timed spawner stops spawning.
  static inline bool isstop = false;
  // Moving animals switch off their navigation, movement and animation.
  static inline bool strt = false;

  static rt::Json dump_statics() { return {{"isstop", isstop}, {"strt", strt}}; }
};

}  // namespace game
