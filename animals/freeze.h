#pragma once
// How an agent-driven animal stops once its stop flag is raised: its navigation agent, its own
// behaviour and its animation are switched off, in that order, and it keeps its last pose where it
// stands. Only a camera shot that misses switches them on again (animals/thaw.h).

#include "runtime/animation/animation.h"
#include "runtime/core/object.h"
#include "runtime/navigation/nav_mesh_agent.h"

namespace game {

// Freezes `self`'s animal. Each part is looked up on the object at the moment of freezing, so an
// animal that never found its agent or its "path" still freezes; a part that is missing is skipped.
template <class Self>
void freeze(Self& self) {
  rt::Object& animal = self.object();
  if (auto* agent = animal.get_component<rt::NavMeshAgent>()) agent->set_enabled(false);
  if (auto* behaviour = animal.get_component<Self>()) behaviour->set_enabled(false);
  if (auto* animation = animal.get_component<rt::Animation>()) animation->set_enabled(false);
}

}  // namespace game
