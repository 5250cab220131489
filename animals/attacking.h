#pragma once
// A predator that heads for the point named "path" and fails the mission when it gets there.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/navigation/nav_mesh_agent.h"

namespace game {

class Attacking : public rt::Behaviour {
 public:
  // Closer to "path" than this (in three dimensions), the predator attacks and the mission fails.
  static constexpr float kAttackDistance = 10;

  // The point named "path", found in the first frame.
  rt::Ref<rt::Object> path;
  // Its own object's navigation agent, found in the first frame.
  rt::Ref<rt::NavMeshAgent> agent;
  // The straight-line distance to "path" measured in the latest step.
  float distance = 0;

  // Attacking animals stop for good (the bullet-camera shot has been fired).
  static inline bool isstop = false;

  Attacking();
  ~Attacking() override;
  Attacking(const Attacking&) = delete;
  Attacking& operator=(const Attacking&) = delete;

  static void describe(rt::TypeBuilder<Attacking>& t);
  static rt::Json dump_statics() { return {{"isstop", isstop}}; }
  // Every attacker that exists, templates' too, in the order they were made: the camp's lookout
  // reads them several times a second without walking the scene.
  static const std::vector<Attacking*>& existing();

  void on_start() override;
  void on_fixed_step() override;
};

}  // namespace game
