/*
 * Each fixed step either patrols towards waypoint[currentWaypoint] or, once the index has passed
 * the end of the list, resets it if loop is set. Patrolling turns and walks the animal until it is
 * within kArrivedDistance, then times the pause with curTime before raising the index.
 */
#include "animals/enmy_ai_movement.h"

#include "missions/game_manager.h"
#include "runtime/core/engine.h"

namespace game {

void EnmyAiMovement::describe(rt::TypeBuilder<EnmyAiMovement>& t) {
  t.field("waypoint", &EnmyAiMovement::waypoint)
      .field("patrolSpeed", &EnmyAiMovement::patrolSpeed)
      .field("loop", &EnmyAiMovement::loop)
      .field("dampingLook", &EnmyAiMovement::dampingLook)
      .field("pauseDuration", &EnmyAiMovement::pauseDuration)
      .field("curTime", &EnmyAiMovement::curTime)
      .field("currentWaypoint", &EnmyAiMovement::currentWaypoint)
      .field("character", &EnmyAiMovement::character)
      .field("rotation1", &EnmyAiMovement::rotation1);
}

void EnmyAiMovement::on_start() {
  character = object().get_component<rt::CharacterController>();
}

// Unlike the agent-driven animals it never freezes: it only waits while the animals are stopped.
void EnmyAiMovement::on_fixed_step() {
  if (GameManager::isstop) return;
  if (currentWaypoint < static_cast<int>(waypoint.size())) {
    patrol();
  } else if (loop) {
    currentWaypoint = 0;  // patrols again from the next step
  }
}

void EnmyAiMovement::patrol() {
  // The caller checks only the upper bound, and the index is a registered field that may start out
  // negative.
  if (currentWaypoint < 0) return;
  const rt::Object* target = waypoint[currentWaypoint].get();
  if (!target) return;
  const rt::Vec3 here = transform().position();
  rt::Vec3 point = target->transform().position();
  point.y = here.y;  // heights never count: the walk and the arrival are on the horizontal
  const rt::Vec3 offset = point - here;
  const float now = static_cast<float>(rt::time());
  if (rt::length(offset) < kArrivedDistance) {
    // Only the first step at the waypoint stamps the start; with pauseDuration 0 the test below
    // passes in that same step.
    if (curTime == 0) curTime = now;
    if (now - curTime >= pauseDuration) {
      curTime = 0;
      ++currentWaypoint;
    }
    return;
  }
  rotation1 = rt::look_rotation(offset);
  // Turns by a share of the remaining angle, so the turn slows as it nears its end: dampingLook 6
  // and a step of 0.02 s give 12%.
  transform().set_rotation(
      rt::slerp(transform().rotation(), rotation1, rt::delta_time() * dampingLook));
  if (!character) return;
  character->move(rt::normalized(offset) * patrolSpeed * rt::delta_time());
}

}  // namespace game
