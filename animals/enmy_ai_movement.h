#pragma once
// Waypoint patrol on a character controller instead of a navigation agent: the animal turns
// towards each waypoint in list order, walks to it on the level of its own height, stands there
// for pauseDuration and goes on; crows fly their rounds this way at the height they were put at.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/character_controller.h"

namespace game {

class EnmyAiMovement : public rt::Behaviour {
 public:
  // Closer than this on the horizontal, the animal is at its waypoint.
  static constexpr float kArrivedDistance = 0.5f;

  // The waypoints, visited in list order.
  std::vector<rt::Ref<rt::Object>> waypoint;
  // World units per second.
  float patrolSpeed = 1.5f;
  // Start again at the first waypoint after the last.
  bool loop = true;
  // Turning rate: the share of the way to the look rotation turned per second.
  float dampingLook = 6;
  // Seconds to stand at each waypoint.
  float pauseDuration = 0;
  // Game time at which the current pause began; 0 while no pause is running.
  float curTime = 0;
  // Index of the waypoint being approached.
  int currentWaypoint = 0;
  // Its own object's character controller, found in the first frame.
  rt::Ref<rt::CharacterController> character;
  // The latest look rotation towards the waypoint.
  rt::Quat rotation1 = rt::identity_rotation();

  static void describe(rt::TypeBuilder<EnmyAiMovement>& t);

  void on_start() override;
  void on_fixed_step() override;

 private:
  // One step towards the current waypoint, or of the pause at it.
  void patrol();
};

}  // namespace game
