#include "animals/agant_move.h"

#include "animals/freeze.h"
#include "animals/path_point.h"
#include "runtime/core/engine.h"

namespace game {

void agantMove::describe(rt::TypeBuilder<agantMove>& t) {
  t.field("path", &agantMove::path).field("agent", &agantMove::agent);
}

void agantMove::on_start() {
  path = rt::find(kPathPointName);
  if (!path) return;  // no "path" in the scene: the walker has nowhere to go
  agent = object().get_component<rt::NavMeshAgent>();
  isstop = false;
  strt = false;
}

// The two flags are tested one after the other: a walker told to stop steering may still be
// walking to the destination it was given last.
void agantMove::on_fixed_step() {
  if (!isstop) {
    if (!path || !agent) return;
    agent->set_destination(path->transform().position());
  }
  if (strt) freeze(*this);
}

}  // namespace game
