// A phone's frame budget in every mission of both tracks, drawn offscreen at 1280 x 720 with the
// renderer's own counters. Each mission is opened as the menu opens it, its objective accepted,
// 2 s run to let the animals get going, then every frame of the next 4 s is measured.
//   draw_calls_max, triangles_max   the most any frame drew (goals: 150 and 300,000)
//   runtime_ms_median, runtime_ms_p99
//                                   the main thread's CPU time in the frame less its time inside
//                                   the GL driver's calls (on Mesa's software rasteriser the driver
//                                   shades and fills inside them): the game's hooks, physics,
//                                   navigation, animation, and the renderer's planning and
//                                   submission (goal: at most 2 ms). CPU time, so that the other
//                                   work of a busy machine does not count.
//   plan_ms_median, submit_ms_median
//                                   the renderer's shares of it
//   instances_max, cameras          mesh copies drawn (all cameras) and cameras drawn
//   shadow_triangles, shadow_calls, terrain_triangles, skinned_triangles
//                                   shares of the frame with the most triangles: the sun's
//                                   shadow map, the terrain and the skinned animals in view
// The "Time" column is the mean whole frame, the driver's work included.

#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "bench/game_harness.h"
#include "runtime/render/renderer.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 240;

double thread_cpu_ms() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_FrameBudget(benchmark::State& state, bench::Mission mission) {
  bench::GameHarness game(rt::PlatformKind::kOffscreen);
  if (!game.ok() || !game.open(mission) || !game.platform().render_stats()) {
    state.SkipWithError("the mission could not be opened offscreen");
    return;
  }
  game.accept_objective();
  game.run_frames(kWarmUpFrames);
  std::vector<double> runtime_ms, plan_ms, submit_ms;
  int draw_calls = 0, instances = 0, cameras = 0;
  int64_t triangles = 0;
  rt::RenderStats busiest;
  for (auto _ : state) {
    const double cpu_start = thread_cpu_ms();
    const double ms = game.timed_frame();
    const double cpu_ms = thread_cpu_ms() - cpu_start;
    const rt::RenderStats& s = *game.platform().render_stats();
    runtime_ms.push_back(cpu_ms - s.driver_cpu_ms);
    plan_ms.push_back(s.plan_ms);
    submit_ms.push_back(s.submit_ms);
    draw_calls = std::max(draw_calls, s.draw_calls);
    if (s.triangles > triangles) busiest = s;
    triangles = std::max(triangles, s.triangles);
    instances = std::max(instances, s.mesh_instances);
    cameras = std::max(cameras, s.cameras);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["draw_calls_max"] = draw_calls;
  state.counters["triangles_max"] = static_cast<double>(triangles);
  state.counters["instances_max"] = instances;
  state.counters["shadow_triangles"] = static_cast<double>(busiest.shadow_triangles);
  state.counters["shadow_calls"] = busiest.shadow_draw_calls;
  state.counters["terrain_triangles"] = static_cast<double>(busiest.terrain_triangles);
  state.counters["skinned_triangles"] = static_cast<double>(busiest.skinned_triangles);
  state.counters["cameras"] = cameras;
  state.counters["runtime_ms_median"] = bench::percentile(runtime_ms, 0.5);
  state.counters["runtime_ms_p99"] = bench::percentile(runtime_ms, 0.99);
  state.counters["plan_ms_median"] = bench::percentile(plan_ms, 0.5);
  state.counters["submit_ms_median"] = bench::percentile(submit_ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::run_for_every_mission(argc, argv, "BM_FrameBudget", BM_FrameBudget, kMeasuredFrames,
                                      benchmark::kMillisecond);
}
