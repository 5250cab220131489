#include "animals/thaw.h"

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "animals/idle_walk.h"
#include "animals/random_petroling.h"
#include "runtime/animation/animation.h"
#include "runtime/core/engine.h"
#include "runtime/navigation/nav_mesh_agent.h"

namespace game {
namespace {

// The inverse of freeze(): the same three parts, looked up the same way, switched on.
template <class Mover>
void thaw_all() {
  for (Mover* mover : rt::find_all_of_type<Mover>()) {
    if (mover->enabled()) continue;
    rt::Object& animal = mover->object();
    if (auto* agent = animal.get_component<rt::NavMeshAgent>()) agent->set_enabled(true);
    mover->set_enabled(true);
    if (auto* animation = animal.get_component<rt::Animation>()) animation->set_enabled(true);
  }
}

}  // namespace

void thaw_frozen_animals() {
  thaw_all<agantMove>();
  thaw_all<Attacking>();
  thaw_all<Idle_Walk>();
  thaw_all<RandomPetroling>();
}

}  // namespace game
