/*
 * Owns the walkable mesh and crowd of the current scene and drives the agents on them. Loading a
 * scene gathers geometry, takes the mesh from the cache or bakes it, sets up the crowd and places
 * the agents already listed; unloading drops both but keeps the list. Each advance() picks up
 * objects moved by code, steps the crowd, then writes positions back. A large crowd steps one half
 * per frame, and unstepped_s_ holds the time each half still has to walk.
 */
#include "runtime/navigation/navigation.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "runtime/core/log.h"
#include "runtime/navigation/nav_cache.h"
#include "runtime/navigation/nav_crowd.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/nav_scene_geometry.h"

namespace rt {
namespace {

// Longer frames (a slow frame at a high time scale) are split so agents do not cut corners.
constexpr double kMaxCrowdStep = 0.1;

std::string describe_bake(const NavBakeReport& r) {
  const std::string how = r.from_cache ? "loaded from the cache" : "baked";
  return "walkable mesh of " + std::to_string(r.tiles) + " tiles and " +
         std::to_string(r.polygons) + " polygons " + how + " in " +
         std::to_string(static_cast<int>(r.seconds * 1000 + 0.5)) + " ms";
}

}  // namespace

Navigation* Navigation::current_ = nullptr;

void register_navigation_types() {
  TypeRegistry::get().add<NavMeshAgent>("NavMeshAgent");
}

Navigation::Navigation(int max_agents)
    : cache_dir_(NavCache::default_dir()),
      source_(gather_static_geometry),
      max_agents_(std::max(1, max_agents)) {
  assert(!current_ && "only one navigation at a time");
  current_ = this;
  register_navigation_types();
}

Navigation::~Navigation() {
  if (Engine::exists()) Engine::get().remove_system(this);
  clear();
  // Agents may outlive this object; a slot of -1 tells them they are no longer listed.
  for (NavMeshAgent* agent : agents_)
    agent->slot_ = -1;
  current_ = nullptr;
}

Navigation* Navigation::current() {
  return current_;
}

Navigation& navigation() {
  // For callers that know a Navigation exists; others test current() for null.
  assert(Navigation::current() && "no navigation");
  return *Navigation::current();
}

void Navigation::scene_loaded(Scene& scene) {
  NavGeometry geometry;
  if (source_) source_(scene, geometry);
  if (geometry.empty()) {
    // A menu or a loading screen: nothing to walk on, and nothing is wrong.
    clear();
    report_ = NavBakeReport{};
    report_.error = "no static geometry to walk on";
    return;
  }
  build(geometry);
}

void Navigation::scene_unloading(Scene& /*scene*/) {
  clear();
}

bool Navigation::build(const NavGeometry& geometry) {
  clear();
  report_ = NavBakeReport{};
  const auto start = std::chrono::steady_clock::now();
  report_.key = geometry.hash(settings_);
  const NavCache cache(cache_dir_);
  mesh_ = cache.load(report_.key);
  report_.from_cache = mesh_ != nullptr;
  if (!mesh_) {
    mesh_ = NavMesh::bake(geometry, settings_, report_.error);
    // A failed write costs only a new bake at the next load, so it warns and goes on.
    if (mesh_ && !cache_dir_.empty() && !cache.store(report_.key, *mesh_))
      log_warning("navigation", "cannot write the bake cache in " + cache_dir_);
  }
  if (mesh_) {
    crowd_ = std::make_unique<NavCrowd>(*mesh_, max_agents_);
    if (!crowd_->ok()) report_.error = "the crowd cannot be set up";
  }
  report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // crowd_ exists only when mesh_ does, so the mesh is tested first.
  if (!mesh_ || !crowd_->ok()) {
    log_error("navigation", "no walkable mesh: " + report_.error);
    clear();
    return false;
  }
  report_.ok = true;
  report_.tiles = mesh_->tile_count();
  report_.polygons = mesh_->polygon_count();
  log_info("navigation", describe_bake(report_));
  // place() also sends off destinations that agents were given while the mesh was missing.
  place_agents();
  return true;
}

void Navigation::clear() {
  // The crowd goes as a whole; its agents need not leave one by one.
  for (NavMeshAgent* agent : agents_)
    agent->crowd_index_ = -1;
  // The crowd was built on the mesh, so it goes first.
  crowd_.reset();
  mesh_.reset();
  unstepped_s_[0] = unstepped_s_[1] = 0;
}

void Navigation::place_agents() {
  for (NavMeshAgent* agent : agents_)
    agent->place(*crowd_);
}

int Navigation::agents_on_mesh() const {
  return crowd_ ? crowd_->active_count() : 0;
}

void Navigation::add_agent(NavMeshAgent& agent) {
  if (agent.slot_ >= 0) return;
  agent.slot_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
  // An agent that finds no place stays listed, and follow_moves() tries again once its object
  // moves.
  if (crowd_) agent.place(*crowd_);
}

void Navigation::remove_agent(NavMeshAgent& agent) {
  if (agent.slot_ < 0) return;
  if (crowd_) agent.leave_crowd(*crowd_);
  NavMeshAgent* last = agents_.back();
  // The last agent fills the gap: removing slot 1 of 4 moves slot 3 there. When the agent is
  // itself last, this changes nothing, and its slot_ must be cleared afterwards.
  agents_[agent.slot_] = last;
  last->slot_ = agent.slot_;
  agents_.pop_back();
  agent.slot_ = -1;
}

void Navigation::advance(double dt) {
  if (!crowd_ || dt <= 0) return;
  for (NavMeshAgent* agent : agents_)
    agent->follow_moves(*crowd_);
  unstepped_s_[0] += dt;
  unstepped_s_[1] += dt;
  step_crowd(stepping_half());
  const float frame = static_cast<float>(dt);
  for (NavMeshAgent* agent : agents_) {
    const int index = agent->crowd_index_;
    if (index < 0) continue;
    // An agent whose half did not step is shown walking on. With 20 ms frames, the waiting half is
    // drawn 20 ms ahead now and steps 40 ms next frame.
    agent->apply(*crowd_, frame, static_cast<float>(unstepped_s_[NavCrowd::half_of(index)]));
  }
}

bool Navigation::is_large_crowd() const {
  return crowd_->active_count() > kEveryFrameAgents;
}

int Navigation::stepping_half() const {
  if (!is_large_crowd()) return NavCrowd::kEveryAgent;
  // Even frames step half 0, odd frames half 1.
  return static_cast<int>(Engine::get().frame_count() % 2);
}

CrowdView Navigation::crowd_view() {
  if (!is_large_crowd()) return CrowdView();
  Object* camera = camera_.get();
  // The camera found last is kept until it is gone, inactive or no longer tagged, which spares a
  // search each frame.
  if (!camera || !camera->active_in_hierarchy() || !camera->compare_tag("MainCamera")) {
    camera = find_with_tag("MainCamera");
    camera_ = camera;
  }
  return camera ? CrowdView(*camera) : CrowdView();
}

void Navigation::step_crowd(int half) {
  const CrowdView view = crowd_view();
  for (NavMeshAgent* agent : agents_) {
    const int index = agent->crowd_index_;
    // Agents of the resting half keep their parameters until their turn.
    if (half != NavCrowd::kEveryAgent && index >= 0 && NavCrowd::half_of(index) != half) continue;
    agent->prepare(*crowd_, view.may_see(agent->feet_position()));
  }
  // A crowd that has just stopped being large catches up with the half that waited longer.
  const double unstepped = half == NavCrowd::kEveryAgent
                               ? std::max(unstepped_s_[0], unstepped_s_[1])
                               : unstepped_s_[half];
  // 0.25 s becomes steps of 0.1, 0.1 and 0.05; the 1e-9 bound keeps a rounding remainder from
  // costing a step.
  for (double left = unstepped; left > 1e-9; left -= kMaxCrowdStep)
    crowd_->update(static_cast<float>(std::min(left, kMaxCrowdStep)), half);
  for (int h = 0; h < 2; ++h)
    if (half == NavCrowd::kEveryAgent || half == h) unstepped_s_[h] = 0;
}

std::optional<Vec3> nav_sample_position(Vec3 point, float radius) {
  const Navigation* nav = Navigation::current();
  if (!nav || !nav->mesh()) return std::nullopt;
  return nav->mesh()->sample_position(point, radius);
}

std::vector<Vec3> nav_find_path(Vec3 from, Vec3 to, bool* complete) {
  // Cleared here too, since find_path() is not reached without a mesh.
  if (complete) *complete = false;
  const Navigation* nav = Navigation::current();
  if (!nav || !nav->mesh()) return {};
  return nav->mesh()->find_path(from, to, complete);
}

}  // namespace rt
