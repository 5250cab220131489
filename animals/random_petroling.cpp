/*
 * The agent is sent to points[destPoint] at the start; after that each fixed step polls it and
 * sends it on when it is nearly there, until GameManager::isstop freezes the animal.
 */
#include "animals/random_petroling.h"

#include "animals/freeze.h"
#include "missions/game_manager.h"

namespace game {

void RandomPetroling::describe(rt::TypeBuilder<RandomPetroling>& t) {
  t.field("points", &RandomPetroling::points)
      .field("destPoint", &RandomPetroling::destPoint)
      .field("agent", &RandomPetroling::agent)
      .method("GotoNextPoint", &RandomPetroling::GotoNextPoint);
}

void RandomPetroling::on_start() {
  agent = object().get_component<rt::NavMeshAgent>();
  if (!agent) return;
  agent->auto_braking = false;
  GotoNextPoint();
}

void RandomPetroling::GotoNextPoint() {
  const int n = static_cast<int>(points.size());
  if (n == 0 || !agent) return;
  if (destPoint < 0 || destPoint >= n || !points[destPoint]) return;
  agent->set_destination(points[destPoint]->transform().position());
  // Wraps round at the end of the list: with 3 points, index 2 becomes (2 + 1) % 3 = 0.
  destPoint = (destPoint + 1) % n;
}

void RandomPetroling::on_fixed_step() {
  // Resolved once: each look-up through the handle checks the agent's class.
  const rt::NavMeshAgent* walker = agent.get();
  if (!walker) return;
  // While a path is still pending, the remaining distance does not yet describe the new
  // destination and must not count as an arrival.
  if (!walker->path_pending() && walker->remaining_distance() < kArrivedDistance) GotoNextPoint();
  if (GameManager::isstop) freeze(*this);
}

}  // namespace game
