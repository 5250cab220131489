// A crowd of 1,000 animals in a running mission: the first ordinary mission opened as the menu
// opens it and its objective accepted, then copies of the patrolling deer and sheep templates
// (their navigation agents, clips, colliders and behaviours as the missions use them) spawned on
// the walkable mesh within 80 m of the player's start point. Each patrols four points of a shared
// set near where it was spawned, so the whole crowd keeps walking. Frames of 1/60 s, headless
// (every system but drawing), are timed one by one after 3 s of warm-up.
//   median_ms, p90_ms, p99_ms  per-frame wall time (goal: at most 5 ms)
//   over_goal            the share of frames that took longer than 5 ms
//   animals, on_mesh     copies spawned, and agents walking on the mesh
//   mean_speed           of the spawned agents (m/s), to show the crowd is walking
// The "Time" column is the mean frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "animals/random_petroling.h"
#include "bench/game_harness.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics_world.h"

namespace {

constexpr int kAnimals = 1000;
constexpr float kSpreadRadius = 80;
constexpr float kPointSpacing = 10;
constexpr float kPatrolReach = 30;
constexpr int kPointsPerAnimal = 4;
constexpr int kWarmUpFrames = 180;
constexpr int kTimedFrames = 600;
constexpr double kGoalMs = 5;
const char* const kTemplates[] = {"deer_patrol", "sheep_patrol"};

// The walkable point under (x, z), found by a ray down onto the ground and the mesh near its hit.
std::optional<rt::Vec3> ground_point(float x, float z) {
  const auto hit = rt::raycast(rt::Vec3(x, 500, z), rt::Vec3(0, -1, 0));
  if (!hit) return std::nullopt;
  return rt::nav_sample_position(hit->point, 2);
}

// Patrol points on a grid over the spread area, each on the walkable mesh.
std::vector<rt::Object*> make_patrol_points(rt::Vec3 centre) {
  std::vector<rt::Object*> points;
  for (float dx = -kSpreadRadius; dx <= kSpreadRadius; dx += kPointSpacing)
    for (float dz = -kSpreadRadius; dz <= kSpreadRadius; dz += kPointSpacing) {
      const auto p = ground_point(centre.x + dx, centre.z + dz);
      if (!p) continue;
      rt::Object* point = rt::create_object("PatrolPoint");
      point->transform().set_position(*p);
      points.push_back(point);
    }
  return points;
}

// Up to four points within reach of `at`, picked at random.
std::vector<rt::Ref<rt::Object>> patrol_of(rt::Vec3 at, const std::vector<rt::Object*>& points) {
  std::vector<rt::Object*> near;
  for (rt::Object* p : points)
    if (rt::distance(p->transform().position(), at) < kPatrolReach) near.push_back(p);
  std::vector<rt::Ref<rt::Object>> patrol;
  for (int i = 0; i < kPointsPerAnimal && !near.empty(); ++i)
    patrol.emplace_back(near[rt::random_int(0, static_cast<int>(near.size()))]);
  return patrol;
}

// Spawns the crowd around `centre`; returns the copies' agents.
std::vector<rt::NavMeshAgent*> spawn_crowd(rt::Vec3 centre) {
  const std::vector<rt::Object*> points = make_patrol_points(centre);
  std::vector<rt::NavMeshAgent*> agents;
  for (int tries = 0; static_cast<int>(agents.size()) < kAnimals && tries < 20 * kAnimals;
       ++tries) {
    const float x = centre.x + rt::random_float(-kSpreadRadius, kSpreadRadius);
    const float z = centre.z + rt::random_float(-kSpreadRadius, kSpreadRadius);
    const auto at = ground_point(x, z);
    const rt::Object* templ = rt::load_template(kTemplates[agents.size() % 2]);
    if (!at || !templ) continue;
    rt::Object* animal = rt::spawn(*templ, *at, rt::euler(0, rt::random_float(0, 360), 0));
    if (auto* patrol = animal->get_component<game::RandomPetroling>())
      patrol->points = patrol_of(*at, points);
    agents.push_back(animal->get_component<rt::NavMeshAgent>());
  }
  return agents;
}

double share_over(const std::vector<double>& frames_ms, double limit_ms) {
  const auto over = std::count_if(frames_ms.begin(), frames_ms.end(),
                                  [limit_ms](double ms) { return ms > limit_ms; });
  return frames_ms.empty() ? 0 : static_cast<double>(over) / static_cast<double>(frames_ms.size());
}

float mean_speed(const std::vector<rt::NavMeshAgent*>& agents) {
  float sum = 0;
  for (const rt::NavMeshAgent* a : agents)
    if (a) sum += rt::length(a->velocity());
  return agents.empty() ? 0 : sum / static_cast<float>(agents.size());
}

void BM_AnimalCrowdFrame(benchmark::State& state) {
  bench::GameHarness game;
  const bench::Mission mission{false, 0};
  if (!game.ok() || !game.open(mission)) {
    state.SkipWithError("the mission scene could not be opened");
    return;
  }
  game.accept_objective();
  game.run_frames(2);
  const rt::Object* start = game.manager()->lvlpos.at(mission.index).get();
  const auto agents = spawn_crowd(start ? start->transform().position() : rt::Vec3(0));
  game.run_frames(kWarmUpFrames);
  std::vector<double> frames_ms;
  frames_ms.reserve(kTimedFrames);
  for (auto _ : state) {
    const double ms = game.timed_frame();
    frames_ms.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["median_ms"] = bench::percentile(frames_ms, 0.5);
  state.counters["p90_ms"] = bench::percentile(frames_ms, 0.9);
  state.counters["p99_ms"] = bench::percentile(frames_ms, 0.99);
  state.counters["over_goal"] = share_over(frames_ms, kGoalMs);
  state.counters["animals"] = static_cast<double>(agents.size());
  state.counters["on_mesh"] = rt::Navigation::current()->agents_on_mesh();
  state.counters["mean_speed"] = mean_speed(agents);
}
BENCHMARK(BM_AnimalCrowdFrame)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("TUNDRA_BENCH_LOG")) rt::log_set_stderr_level(rt::LogLevel::kWarning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
