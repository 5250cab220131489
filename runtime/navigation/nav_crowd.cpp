/*
 * Wraps one Detour crowd over a mesh that must outlive it. A target is snapped to the mesh, pulled
 * back to a reachable point if need be, and handed to the crowd, which walks the agent there over
 * later updates. An update can step just the agents of one index parity, and a step counter for
 * each half tells whether a remembered path distance still holds. Check ok() before any other use,
 * because a failed setup leaves the crowd unusable.
 */
#include "runtime/navigation/nav_crowd.h"

#include <algorithm>
#include <vector>

#include "runtime/navigation/nav_mesh_impl.h"

namespace rt {
namespace {

constexpr int kMaxStraightCorners = 256;
constexpr int kMaxSearchPolys = 2048;

Vec3 to_vec(const float* v) {
  return Vec3(v[0], v[1], v[2]);
}

// Cheap avoidance: few velocity samples per agent keep a thousand agents affordable.
void set_avoidance(dtCrowd& crowd) {
  // Five directions on two rings plus the centre give 11 velocity samples in a single pass.
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  crowd.setObstacleAvoidanceParams(0, &p);
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int max_agents)
    : mesh_(mesh),
      crowd_(dtAllocCrowd()),
      measured_(static_cast<size_t>(std::max(max_agents, 0))),
      capacity_(max_agents) {
  // On failure the crowd may be null or uninitialized, and the filter setup below is skipped.
  ok_ = crowd_ && crowd_->init(max_agents, kMaxAgentRadius, mesh.impl().mesh);
  if (!ok_) return;
  set_avoidance(*crowd_);
  dtQueryFilter* filter = crowd_->getEditableFilter(0);
  filter->setIncludeFlags(kNavWalkFlag);
  filter->setExcludeFlags(0);
}

NavCrowd::~NavCrowd() {
  dtFreeCrowd(crowd_);
}

int NavCrowd::add(Vec3 position, const dtCrowdAgentParams& params) {
  float on_mesh[3];
  if (!mesh_.impl().nearest(position, on_mesh)) return -1;
  const int index = crowd_->addAgent(on_mesh, &params);
  if (index < 0) return index;
  ++active_;
  // Slots are reused, so a distance measured for the slot's former agent must not be served for
  // this one.
  forget_distance(index);
  return index;
}

// The index must belong to an active agent, as the count drops without a check.
void NavCrowd::remove(int index) {
  crowd_->removeAgent(index);
  forget_distance(index);
  --active_;
}

void NavCrowd::set_params(int index, const dtCrowdAgentParams& params) {
  crowd_->updateAgentParameters(index, &params);
}

bool NavCrowd::request(int index, Vec3 target, Vec3& on_mesh) {
  float p[3];
  dtPolyRef ref = mesh_.impl().nearest(target, p);
  if (!ref) return false;
  // This may change both the polygon and `p`, so the crowd and the caller get the point the agent
  // can really reach.
  ref = reachable_end(index, ref, p);
  forget_distance(index);
  if (!crowd_->requestMoveTarget(index, ref, p)) return false;
  on_mesh = to_vec(p);
  return true;
}

dtPolyRef NavCrowd::reachable_end(int index, dtPolyRef target, float* point) const {
  const dtCrowdAgent& a = agent(index);
  const NavMesh::Impl& m = mesh_.impl();
  std::vector<dtPolyRef> path(kMaxSearchPolys);
  int count = 0;
  const dtStatus status = m.query->findPath(a.corridor.getFirstPoly(), target, a.npos, point,
                                            &m.filter, path.data(), &count, kMaxSearchPolys);
  // A search cut short by its limits has not shown the target to be out of reach.
  if (dtStatusFailed(status) || count == 0 || path[count - 1] == target ||
      dtStatusDetail(status, DT_BUFFER_TOO_SMALL | DT_OUT_OF_NODES))
    return target;
  // The search ended on the polygon it found closest to the target. With a path A, B, C towards an
  // unreachable F, the goal becomes the point of C nearest to the old one.
  m.query->closestPointOnPoly(path[count - 1], point, point, nullptr);
  return path[count - 1];
}

void NavCrowd::reset(int index) {
  crowd_->resetMoveTarget(index);
  forget_distance(index);
}

void NavCrowd::update(float dt, int half) {
  if (half != kEveryAgent) freeze_other_half(half);
  crowd_->update(dt, nullptr);
  if (half != kEveryAgent) restore_frozen();
  // Starting from {0, 0}, update(dt, 0) gives {1, 0}: distances of even agents go stale while
  // those of odd agents, which did not step, stay valid.
  for (int h = 0; h < 2; ++h)
    if (half == kEveryAgent || half == h) ++steps_[h];
}

// Detour leaves agents that are not walking out of every part of its step (corners, steering,
// avoidance, moving, the collision pass) but keeps them in its neighbour grid, so the walking ones
// still keep apart from them and avoid them.
void NavCrowd::freeze_other_half(int half) {
  frozen_.clear();
  for (int i = 0; i < capacity_; ++i) {
    dtCrowdAgent& a = editable(i);
    // Only walking agents are recorded, so restore_frozen() can set them all back to walking
    // without overwriting another state.
    if (!a.active || half_of(i) == half || a.state != DT_CROWDAGENT_STATE_WALKING) continue;
    a.state = DT_CROWDAGENT_STATE_INVALID;
    frozen_.push_back(i);
  }
}

void NavCrowd::restore_frozen() {
  for (int i : frozen_)
    editable(i).state = DT_CROWDAGENT_STATE_WALKING;
  frozen_.clear();
}

void NavCrowd::forget_distance(int index) {
  // The default step of ~0 matches no real counter, so the next path_distance() measures afresh.
  if (index >= 0 && static_cast<size_t>(index) < measured_.size()) measured_[index] = {};
}

// Adds up the legs from the agent through its corners: from (0,0,0) by (3,0,0) to (3,0,4) is 3 + 4
// = 7. Without corners it gives 0 and counts as having reached the end.
float NavCrowd::corner_distance(int index, bool& to_end) const {
  const dtCrowdAgent& a = agent(index);
  float total = 0;
  Vec3 from = to_vec(a.npos);
  for (int i = 0; i < a.ncorners; ++i) {
    const Vec3 corner = to_vec(&a.cornerVerts[3 * i]);
    total += distance(from, corner);
    from = corner;
  }
  to_end = a.ncorners == 0 || (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  return total;
}

float NavCrowd::path_distance(int index) const {
  MeasuredDistance& measured = measured_[static_cast<size_t>(index)];
  const uint64_t step = steps_[half_of(index)];
  if (measured.step == step) return measured.metres;
  bool to_end = false;
  float metres = corner_distance(index, to_end);
  // The long measurement gives 0 if its query fails and stops after 256 corners, so the corners
  // already known set a lower bound.
  if (!to_end) metres = std::max(metres, straight_path_distance(index));
  measured = MeasuredDistance{step, metres};
  return metres;
}

float NavCrowd::straight_path_distance(int index) const {
  const dtCrowdAgent& a = agent(index);
  std::vector<float> corners(3 * kMaxStraightCorners);
  int count = 0;
  mesh_.impl().query->findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(),
                                       a.corridor.getPathCount(), corners.data(), nullptr, nullptr,
                                       &count, kMaxStraightCorners);
  float total = 0;
  Vec3 from = to_vec(a.npos);
  for (int i = 0; i < count; ++i) {
    const Vec3 corner = to_vec(&corners[3 * i]);
    total += distance(from, corner);
    from = corner;
  }
  return total;
}

}  // namespace rt
