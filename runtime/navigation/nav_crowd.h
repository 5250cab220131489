#pragma once
// The DetourCrowd that moves every agent on the mesh, for the navigation module's own files only.

#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

#include "runtime/math/math.h"
#include "runtime/navigation/nav_mesh.h"

namespace rt {

class NavCrowd {
 public:
  // The largest agent radius the crowd's neighbour grid is sized for (bigger ones still work).
  static constexpr float kMaxAgentRadius = 1.5f;

  NavCrowd(const NavMesh& mesh, int max_agents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;
  bool ok() const { return ok_; }
  const NavMesh& mesh() const { return mesh_; }

  // Adds an agent at the mesh point nearest `position`; -1 when none is near or the crowd is full.
  int add(Vec3 position, const dtCrowdAgentParams& params);
  void remove(int index);
  void set_params(int index, const dtCrowdAgentParams& params);
  // Asks for a path to the mesh point nearest `target` (written to `on_mesh`); false when no
  // point of the mesh is near it.
  bool request(int index, Vec3 target, Vec3& on_mesh);
  void reset(int index);
  static constexpr int kEveryAgent = -1;
  // Steps every agent (kEveryAgent) or only the agents of one half (by index parity) over `dt`.
  // The other half stays where it is, seen by the stepping agents as it last stood and moved.
  void update(float dt, int half = kEveryAgent);
  // Which half of a large crowd the agent at `index` steps with.
  static int half_of(int index) { return index % 2; }
  const dtCrowdAgent& agent(int index) const { return *crowd_->getAgent(index); }
  dtCrowdAgent& editable(int index) { return *crowd_->getEditableAgent(index); }
  // Metres from the agent through its next corners; `to_end` tells whether they reach the end.
  float corner_distance(int index, bool& to_end) const;
  // Metres from the agent to the end of its path. Kept from one step of the crowd to the next.
  float path_distance(int index) const;
  int active_count() const { return active_; }
  int capacity() const { return capacity_; }

 private:
  // The target itself when the agent can reach it, else the reachable point nearest to it (moved
  // into `point`): the crowd's search, done a slice per frame, then ends where a whole one would.
  dtPolyRef reachable_end(int index, dtPolyRef target, float* point) const;
  // Metres along the whole straight path from the agent to the end of its corridor.
  float straight_path_distance(int index) const;

  // Stops the agents outside `half` from walking for one update; restore_frozen() undoes it.
  void freeze_other_half(int half);
  void restore_frozen();

  // An agent's path distance as measured after step `step` of its half of the crowd.
  struct MeasuredDistance {
    uint64_t step = ~0ull;
    float metres = 0;
  };
  void forget_distance(int index);

  const NavMesh& mesh_;
  dtCrowd* crowd_ = nullptr;
  uint64_t steps_[2] = {0, 0};                      // updates each half has taken part in
  std::vector<int> frozen_;                         // agents held back in this update
  mutable std::vector<MeasuredDistance> measured_;  // by agent index
  bool ok_ = false;
  int active_ = 0;
  int capacity_ = 0;
};

}  // namespace rt
