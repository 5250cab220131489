// Navigation on a 400 x 400 m terrain of rolling hills with 60 rocks on it:
//   BM_BakeTerrain      baking its walkable mesh, the cache off (goal: at most 500 ms)
//   BM_LoadCachedMesh   reading the same mesh back from the bake cache (goal: at most 50 ms)
//   BM_AgentsFrame/N    one 60 Hz engine frame with N agents wandering over it, each picking a new
//                       spot within 40 m whenever it gets near the last one (goal: 500 agents in at
//                       most 2 ms; 1,000 agents leave room in a 5 ms whole frame)

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/measure.h"
#include "runtime/core/asset.h"
#include "runtime/core/engine.h"
#include "runtime/core/heightmap.h"
#include "runtime/core/random.h"
#include "runtime/navigation/nav_cache.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/colliders.h"

namespace {

constexpr int kSamples = 401;  // 400 m at 1 m per sample
constexpr float kCell = 1.0f;
constexpr int kRocks = 60;
constexpr float kWanderRadius = 40;

std::shared_ptr<const rt::HeightMap> terrain_map() {
  static const std::shared_ptr<const rt::HeightMap> map = [] {
    auto m = std::make_shared<rt::HeightMap>();
    m->columns = m->rows = kSamples;
    m->cell_size = kCell;
    m->heights.resize(static_cast<size_t>(kSamples) * kSamples);
    for (int r = 0; r < kSamples; ++r)
      for (int c = 0; c < kSamples; ++c) {
        const float x = c * kCell, z = r * kCell;
        m->heights[r * kSamples + c] = 8.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) +
                                       3.0f * std::sin((x + 2 * z) * 0.043f) +
                                       0.6f * std::sin(x * 0.31f) * std::sin(z * 0.27f);
      }
    return m;
  }();
  return map;
}

// A rock's centre on the ground, the same rocks every run.
rt::Vec3 rock_position(int i) {
  const float x = 20 + std::fmod(i * 97.31f, 360.0f), z = 20 + std::fmod(i * 53.77f, 360.0f);
  return rt::Vec3(x, terrain_map()->height_at(x, z), z);
}

void build_terrain_scene() {
  rt::Object* terrain = rt::create_object("Terrain");
  terrain->add_component<rt::TerrainCollider>()->heightmap =
      rt::AssetRef<rt::HeightMap>::wrap(terrain_map(), "bench-terrain");
  for (int i = 0; i < kRocks; ++i) {
    rt::Object* rock = rt::create_object("Rock");
    rock->transform().set_position(rock_position(i));
    rock->transform().set_euler_angles(rt::Vec3(0, i * 37.0f, 0));
    rock->add_component<rt::BoxCollider>()->size = rt::Vec3(2 + i % 4, 3, 2 + (i * 7) % 4);
  }
}

const rt::NavGeometry& terrain_geometry() {
  static const rt::NavGeometry geometry = [] {
    rt::NavGeometry g;
    g.add_height_map(*terrain_map(), rt::Mat4(1.0f));
    for (int i = 0; i < kRocks; ++i) {
      const rt::Mat4 pose = rt::trs(rock_position(i), rt::euler(0, i * 37.0f, 0), rt::Vec3(1));
      g.add_box(pose, rt::Vec3(0), rt::Vec3(2 + i % 4, 3, 2 + (i * 7) % 4));
    }
    return g;
  }();
  return geometry;
}

void BM_BakeTerrain(benchmark::State& state) {
  const rt::NavGeometry& geometry = terrain_geometry();
  int polygons = 0, tiles = 0;
  for (auto _ : state) {
    std::string error;
    auto mesh = rt::NavMesh::bake(geometry, rt::NavBakeSettings{}, error);
    if (!mesh) state.SkipWithError(error.c_str());
    if (!mesh) break;
    polygons = mesh->polygon_count();
    tiles = mesh->tile_count();
  }
  state.counters["triangles_in"] = geometry.triangle_count();
  state.counters["tiles"] = tiles;
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeTerrain)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_LoadCachedMesh(benchmark::State& state) {
  const bench::TempFolder dir("tundra-nav-bench");
  const rt::NavCache cache(dir.path().string());
  const rt::NavBakeSettings settings;
  const uint64_t key = terrain_geometry().hash(settings);
  std::string error;
  const auto baked = rt::NavMesh::bake(terrain_geometry(), settings, error);
  if (!baked || !cache.store(key, *baked)) {
    state.SkipWithError("cannot bake or store the mesh");
    return;
  }
  for (auto _ : state) {
    // What a scene load pays: hashing the gathered geometry, then reading the file.
    const uint64_t k = terrain_geometry().hash(settings);
    auto mesh = cache.load(k);
    if (!mesh) state.SkipWithError("the cache did not load");
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["file_kb"] = std::filesystem::file_size(cache.path_for(key)) / 1024.0;
}
BENCHMARK(BM_LoadCachedMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walks to a spot near where it stands, then to another, for ever.
class Wanderer : public rt::Behaviour {
 public:
  rt::NavMeshAgent* agent = nullptr;
  void on_frame() override {
    if (agent->path_pending() || (agent->has_path() && agent->remaining_distance() > 1.5f)) return;
    const rt::Vec3 here = transform().position();
    const float x = rt::clamp(here.x + rt::random_float(-kWanderRadius, kWanderRadius), 5, 395);
    const float z = rt::clamp(here.z + rt::random_float(-kWanderRadius, kWanderRadius), 5, 395);
    agent->set_destination(rt::Vec3(x, terrain_map()->height_at(x, z), z));
  }
};

void BM_AgentsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bench::TempFolder cache("tundra-nav-bench");
  rt::Engine engine;
  rt::Navigation nav;
  nav.set_cache_dir(cache.path().string());
  engine.add_system(&nav);
  rt::seed_random(7);
  engine.set_scene_builder([count](int, rt::Scene&) {
    build_terrain_scene();
    for (int i = 0; i < count; ++i) {
      const float x = rt::random_float(20, 380), z = rt::random_float(20, 380);
      rt::Object* animal = rt::create_object("Animal");
      animal->transform().set_position(rt::Vec3(x, terrain_map()->height_at(x, z), z));
      auto* agent = animal->add_component<rt::NavMeshAgent>();
      agent->speed = rt::random_float(2, 5);
      animal->add_component<Wanderer>()->agent = agent;
    }
    return true;
  });
  engine.load_scene(0);
  constexpr double kDt = 1.0 / 60;
  for (int i = 0; i < 300; ++i)
    engine.run_frame(kDt);  // paths found, crowd under way
  for (auto _ : state)
    engine.run_frame(kDt);
  state.counters["on_mesh"] = nav.agents_on_mesh();
  // The mean speed shows the crowd is walking, not standing about.
  float speeds = 0;
  for (const rt::NavMeshAgent* agent : rt::find_all_of_type<rt::NavMeshAgent>())
    speeds += rt::length(agent->velocity());
  state.counters["mean_speed"] = speeds / count;
}
BENCHMARK(BM_AgentsFrame)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
