#pragma once
// An animal of an idle herd: it stands where the scene put it until the player's first shot, then
// runs to the point named "path" and keeps running there.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/navigation/nav_mesh_agent.h"

namespace game {

class Idle_Walk : public rt::Behaviour {
 public:
  // The point named "path", found in the first frame.
  rt::Ref<rt::Object> path;
  // Its own object's navigation agent, found in the first frame.
  rt::Ref<rt::NavMeshAgent> agent;

  static void describe(rt::TypeBuilder<Idle_Walk>& t);

  void on_start() override;
  void on_fixed_step() override;
};

}  // namespace game
