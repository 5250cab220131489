// Start-up and scene loads.
//   BM_StartToFirstFrame/<run>  the built tundra run as a child process to its first frame and exit
//                               (`--max-frames 1`), wall time from the spawn to the exit: an upper
//                               bound of the time to the first frame, since it includes the exit.
//                               "menu" opens the menu directly (`--scene 1`, no splash), headless
//                               (goal: at most 200 ms); the other runs show what a window's GL
//                               set-up (offscreen on llvmpipe here) and a mission scene add.
//   BM_SceneLoad/<scene>        in-process, the load of one scene as step 2 of a frame does it
//                               (Engine::apply_scene_request: the scene file built with its
//                               templates, then every system's scene_loaded, so the walkable mesh
//                               is read from the bake cache), from an empty scene
//                               (goal: at most 300 ms).
//                               first_ms is the first load in a new engine (templates read from
//                               their files); unload_ms is the scene's unload that follows;
//                               nav_ms the walkable mesh's share (cache read or bake).
//   BM_SceneLoadBaking/<scene>  the same with the bake cache off, as on the very first run: the
//                               walkable mesh is baked.
// The "Time" column is the mean of the timed runs.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/game_harness.h"
#include "runtime/navigation/navigation.h"

namespace {

constexpr int kChildRuns = 30;
constexpr int kSceneLoads = 20;
constexpr int kBakingLoads = 3;
// A scene index no content uses: the builder below makes it an empty scene.
constexpr int kEmptyScene = 1000;

struct ChildCase {
  std::string name;
  std::vector<std::string> args;
};

const std::vector<ChildCase>& child_cases() {
  static const std::vector<ChildCase> cases = {
      {"menu", {"--headless", "--scene", "1", "--max-frames", "1"}},
      {"menu_offscreen", {"--offscreen", "--scene", "1", "--max-frames", "1"}},
      {"ordinary:0", {"--headless", "--mission", "ordinary:0", "--max-frames", "1"}},
  };
  return cases;
}

void BM_StartToFirstFrame(benchmark::State& state, const ChildCase& run) {
  bench::TempFolder folder("tundra-bench-start");
  // An untimed run first: the executable and content in the page cache, the bake cache filled.
  const bench::ChildRun first = bench::run_tundra(run.args, folder);
  if (!first.ran || first.exit_code != 0) {
    state.SkipWithError(("tundra did not run cleanly: exit code " +
                         std::to_string(first.exit_code) + " (" + bench::tundra_path() + ")")
                            .c_str());
    return;
  }
  std::vector<double> wall_ms, cpu_ms;
  for (auto _ : state) {
    const bench::ChildRun r = bench::run_tundra(run.args, folder);
    wall_ms.push_back(r.wall_ms);
    cpu_ms.push_back(r.cpu_ms);
    state.SetIterationTime(r.wall_ms / 1000);
  }
  state.counters["median_ms"] = bench::percentile(wall_ms, 0.5);
  state.counters["p90_ms"] = bench::percentile(wall_ms, 0.9);
  state.counters["cpu_ms"] = bench::percentile(cpu_ms, 0.5);
}

// A harness whose builder also makes the empty scene that loads are timed from.
void add_empty_scene(bench::GameHarness& game) {
  game.engine().set_scene_builder([](int index, rt::Scene& scene) {
    return index == kEmptyScene || rt::build_scene(index, scene);
  });
}

// Sets the menu's statics for a mission scene, so its objects wake as they do in a run.
void choose_for_scene(int scene) {
  for (const bool elite : {false, true})
    if (bench::Mission{elite, 0}.scene() == scene) bench::Mission{elite, 0}.choose();
}

// Times loads of `scene` from an empty scene, and the unloads back to it.
void time_loads(benchmark::State& state, bench::GameHarness& game, int scene) {
  std::vector<double> load_ms, unload_ms, nav_ms;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    if (!game.load(scene)) {
      state.SkipWithError("the scene could not be built");
      return;
    }
    load_ms.push_back(bench::ms_since(start));
    state.SetIterationTime(load_ms.back() / 1000);
    nav_ms.push_back(rt::Navigation::current()->last_bake().seconds * 1000);
    const auto unload = bench::Clock::now();
    game.load(kEmptyScene);
    unload_ms.push_back(bench::ms_since(unload));
  }
  state.counters["first_ms"] = load_ms.empty() ? 0 : load_ms.front();
  state.counters["median_ms"] = bench::percentile(load_ms, 0.5);
  state.counters["max_ms"] = bench::percentile(load_ms, 1.0);
  state.counters["unload_ms"] = bench::percentile(unload_ms, 0.5);
  state.counters["nav_ms"] = bench::percentile(nav_ms, 0.5);
}

void BM_SceneLoad(benchmark::State& state, int scene) {
  bench::GameHarness game;
  add_empty_scene(game);
  choose_for_scene(scene);
  if (!game.ok() || !game.load(kEmptyScene)) {
    state.SkipWithError("the game could not be set up");
    return;
  }
  time_loads(state, game, scene);
}

void BM_SceneLoadBaking(benchmark::State& state, int scene) {
  bench::GameHarness game;
  add_empty_scene(game);
  choose_for_scene(scene);
  rt::Navigation::current()->set_cache_dir("");
  if (!game.ok() || !game.load(kEmptyScene)) {
    state.SkipWithError("the game could not be set up");
    return;
  }
  time_loads(state, game, scene);
}

void register_benchmarks() {
  for (const ChildCase& run : child_cases())
    benchmark::RegisterBenchmark(("BM_StartToFirstFrame/" + run.name).c_str(), BM_StartToFirstFrame,
                                 run)
        ->Iterations(kChildRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  if (!rt::load_scene_list()) return;
  for (int scene = 0; scene < rt::scene_count(); ++scene)
    benchmark::RegisterBenchmark(("BM_SceneLoad/" + std::to_string(scene)).c_str(), BM_SceneLoad,
                                 scene)
        ->Iterations(kSceneLoads)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (int scene = 0; scene < rt::scene_count(); ++scene)
    benchmark::RegisterBenchmark(("BM_SceneLoadBaking/" + std::to_string(scene)).c_str(),
                                 BM_SceneLoadBaking, scene)
        ->Iterations(kBakingLoads)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("TUNDRA_BENCH_LOG")) rt::log_set_stderr_level(rt::LogLevel::kWarning);
  register_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
