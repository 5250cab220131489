#pragma once
// The navigation module's part in the frame: when a scene has loaded it bakes (or loads from the
// cache) the walkable mesh of the scene's static geometry; at step 6 it moves every enabled
// NavMeshAgent along its path as one crowd.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/handle.h"
#include "runtime/navigation/crowd_view.h"
#include "runtime/navigation/nav_geometry.h"
#include "runtime/navigation/nav_mesh.h"
#include "runtime/navigation/nav_settings.h"

namespace rt {

class NavMeshAgent;
class NavCrowd;

// Registers the module's component types ("NavMeshAgent") with the field registry.
void register_navigation_types();

// What the last bake did, for logs, tests and benchmarks.
struct NavBakeReport {
  bool ok = false;
  bool from_cache = false;
  double seconds = 0;  // wall time of gathering excluded: bake or cache load only
  int tiles = 0;
  int polygons = 0;
  uint64_t key = 0;  // the hash of the input geometry and settings
  std::string error;
};

class Navigation : public System {
 public:
  static constexpr int kDefaultMaxAgents = 1024;
  // Crowds of up to this many agents on the mesh step every frame. In larger ones each agent
  // steps every other frame, over the time since its last step: one half of the crowd (by crowd
  // index) on even frames (the engine's frame count), the other on odd ones, so every frame
  // carries half the work. The half that does not step stays in Detour's neighbour grid as it
  // last stood and moved, and each object walks on along its agent's velocity between its steps,
  // so it still moves every frame. In large crowds, agents the main camera cannot see
  // (CrowdView) do not avoid other agents by velocity sampling; separation still keeps them
  // apart.
  static constexpr int kEveryFrameAgents = 256;
  // Fills `geometry` with what the agents of `scene` walk on (the default reads the colliders).
  using GeometrySource = std::function<void(Scene& scene, NavGeometry& geometry)>;

  // One navigation at a time; it registers the module's types. `max_agents` sizes the crowd.
  explicit Navigation(int max_agents = kDefaultMaxAgents);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;
  // The navigation in use, or null.
  static Navigation* current();

  // Used by the next bake.
  NavBakeSettings& settings() { return settings_; }
  // Where baked meshes are kept (NavCache::default_dir() unless set); empty turns the cache off.
  void set_cache_dir(std::string dir) { cache_dir_ = std::move(dir); }
  const std::string& cache_dir() const { return cache_dir_; }
  void set_geometry_source(GeometrySource source) { source_ = std::move(source); }

  void scene_loaded(Scene& scene) override;
  void scene_unloading(Scene& scene) override;
  void advance(double dt) override;

  // Bakes `geometry` (or loads the same bake from the cache) and puts the agents on it. False,
  // with the reason logged, when nothing is walkable; the agents then wait for the next build.
  bool build(const NavGeometry& geometry);
  // Drops the mesh and the crowd; the agents stay registered and join the next build.
  void clear();
  const NavMesh* mesh() const { return mesh_.get(); }
  const NavBakeReport& last_bake() const { return report_; }
  // Agents currently walking on the mesh.
  int agents_on_mesh() const;

 private:
  friend class NavMeshAgent;
  void add_agent(NavMeshAgent& agent);
  void remove_agent(NavMeshAgent& agent);
  NavCrowd* crowd() { return crowd_.get(); }
  void place_agents();
  // The half of a large crowd that steps in this frame, or NavCrowd::kEveryAgent (see
  // kEveryFrameAgents).
  int stepping_half() const;
  bool is_large_crowd() const;
  void step_crowd(int half);
  // How the main camera sees the crowd now; sees everything for crowds that are not large.
  CrowdView crowd_view();

  static Navigation* current_;
  NavBakeSettings settings_;
  std::string cache_dir_;
  GeometrySource source_;
  int max_agents_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  NavBakeReport report_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, each knowing its slot here
  double unstepped_s_[2] = {0, 0};     // game time since each half of the crowd last stepped
  Ref<Object> camera_;                 // the main camera's object when last looked for
};

// The navigation in use; asserts there is one.
Navigation& navigation();

// The point of the walkable mesh nearest to `point` within `radius` metres, if any.
std::optional<Vec3> nav_sample_position(Vec3 point, float radius);
// The corners of the shortest walk from `from` to `to`, both ends included; empty when either end
// is off the mesh or there is no mesh. An unreachable `to` gives the walk to the nearest reachable
// point, with `complete` set false.
std::vector<Vec3> nav_find_path(Vec3 from, Vec3 to, bool* complete = nullptr);

}  // namespace rt
