#pragma once
// An animal that patrols a list of points on the navigation mesh, in list order and round again,
// without braking at each point.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/navigation/nav_mesh_agent.h"

namespace game {

class RandomPetroling : public rt::Behaviour {
 public:
  // Closer than this along its path, the agent is sent on to the next point.
  static constexpr float kArrivedDistance = 0.5f;

  // The points, visited in list order, cyclically (never at random, whatever the name says).
  std::vector<rt::Ref<rt::Object>> points;
  // Index of the next point to send the agent to.
  int destPoint = 0;
  // Its own object's navigation agent, found in the first frame.
  rt::Ref<rt::NavMeshAgent> agent;

  static void describe(rt::TypeBuilder<RandomPetroling>& t);

  void on_start() override;
  void on_fixed_step() override;
  // Sends the agent to points[destPoint] and moves destPoint on.
  void GotoNextPoint();
};

}  // namespace game
