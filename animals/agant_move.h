#pragma once
// An animal that walks to the point named "path" on the navigation mesh from its first frame on,
// as the walkers that make for an escape zone do. It plays no clip of its own.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/navigation/nav_mesh_agent.h"

namespace game {

class agantMove : public rt::Behaviour {
 public:
  // The point named "path", found in the first frame.
  rt::Ref<rt::Object> path;
  // Its own object's navigation agent, found in the first frame.
  rt::Ref<rt::NavMeshAgent> agent;

  // Moving animals stop steering to the target point; the timed spawner stops spawning.
  static inline bool isstop = false;
  // Moving animals switch off their navigation, movement and animation.
  static inline bool strt = false;

  static void describe(rt::TypeBuilder<agantMove>& t);
  static rt::Json dump_statics() { return {{"isstop", isstop}, {"strt", strt}}; }

  void on_start() override;
  void on_fixed_step() override;
};

}  // namespace game
