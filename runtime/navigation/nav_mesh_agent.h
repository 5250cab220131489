#pragma once
// An animal's legs: it walks its object over the walkable mesh to a destination, avoiding the other
// agents, and turns it to face where it goes. It walks while enabled on an active object.

#include <limits>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"

namespace rt {

class NavCrowd;

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;              // top speed, metres per second
  float angular_speed = 120.0f;    // turning, degrees per second
  float acceleration = 8.0f;       // metres per second squared, speeding up and braking
  float stopping_distance = 0.0f;  // it stops this far (along the path) from the destination
  bool auto_braking = true;        // slow down in time to stop at the destination
  float radius = 0.5f;             // metres kept from other agents
  float height = 2.0f;
  float base_offset = 0.0f;  // the object's origin sits this high above the mesh
  bool is_stopped = false;   // holds the agent where it is; its path is kept

  static void describe(TypeBuilder<NavMeshAgent>& t);
  ~NavMeshAgent() override;

  // Sets off to the point of the mesh nearest `target`. False when the agent is not on a mesh or
  // `target` is not near one. The path is searched over the next frames (path_pending()). Called
  // while the scene is still loading, the request waits for the mesh and returns true.
  bool set_destination(Vec3 target);
  // The destination on the mesh, or the agent's position when it has none.
  Vec3 destination() const;
  // Forgets the destination; the agent brakes to a stop.
  void reset_path();
  // A destination was set and its path is still being searched.
  bool path_pending() const;
  // A path to the destination (or towards it, when unreachable) is known.
  bool has_path() const;
  // Metres left along the path; infinity while there is no path yet.
  float remaining_distance() const;
  // Metres per second, as it moves over the mesh now.
  Vec3 velocity() const;
  // Moves the agent (and its object) to the mesh point nearest `position` at once, keeping its
  // destination. False when that point is not near the mesh.
  bool warp(Vec3 position);
  // Standing on the mesh and part of the crowd.
  bool is_on_mesh() const { return crowd_index_ >= 0; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class Navigation;

  // The navigation's crowd when this agent walks in it, else null.
  NavCrowd* crowd() const;
  // Joins the crowd at the object's position; false when that is not near the mesh.
  bool place(NavCrowd& crowd);
  void leave_crowd(NavCrowd& crowd);
  // Step 6, every frame: when code moved the object, the agent goes on from there.
  void follow_moves(NavCrowd& crowd);
  // Step 6, before the crowd steps: pass the fields on. `avoid_others` off leaves out the
  // avoidance of other agents (large crowds, out of the camera's view).
  void prepare(NavCrowd& crowd, bool avoid_others);
  // Step 6: moves the object `ahead_s` seconds of walking on from where the crowd last put the
  // agent (0 right after a step of the crowd), and turns it by `dt` of its angular speed.
  void apply(NavCrowd& crowd, float dt, float ahead_s);
  // The highest speed that still stops at the destination.
  float allowed_speed(NavCrowd& crowd);
  Vec3 object_position() const;
  Vec3 feet_position() const;

  int slot_ = -1;         // index in the navigation's list of enabled agents
  int crowd_index_ = -1;  // index in the crowd, while on the mesh
  bool has_destination_ = false;
  bool request_waiting_ = false;  // a destination set before the mesh existed
  bool warned_off_mesh_ = false;
  bool near_end_ = false;  // within two radii of where its path ends
  Vec3 destination_{0};
  Vec3 written_position_{std::numeric_limits<float>::quiet_NaN()};  // what apply() last set
};

}  // namespace rt
