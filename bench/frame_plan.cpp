// The renderer's planning of a frame in every mission, on its own: what the main camera sees and
// what casts shadows into the sun's view, culled, grouped and laid out as the renderer does each
// frame, without GL. Each mission is opened headless as the menu opens it, its objective
// accepted, 2 s run to let the animals get going; then each of the next 4 s of frames runs and
// its planning is timed.
//   plan_ms_median, plan_ms_p99   the planning's wall time (the renderer's plan_ms offscreen)
//   instances, casters            mesh copies the camera draws and shadow casters, last frame
//   renderers                     enabled mesh renderers in the scene
// `plan_frame` is kept out of line, so an instruction count can be taken of it alone:
//   valgrind --tool=callgrind --toggle-collect='bench::plan_frame*'
//   build/release/bench/bench_frame_plan

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_harness.h"
#include "runtime/render/camera.h"
#include "runtime/render/frame_plan.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/shadows.h"

namespace bench {

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 240;

struct FramePlans {
  rt::ViewPlan view;
  rt::ViewPlan casters;
};

// Plans the main camera's view and the sun's casters, as the renderer plans one camera.
[[gnu::noinline]] void plan_frame(const rt::Camera& camera, const rt::Environment& env,
                                  FramePlans& plans) {
  const rt::CameraView view = rt::CameraView::of(camera);
  rt::plan_view(view, plans.view);
  plans.casters.clear();
  if (!env.has_sun || !rt::shadows_enabled()) return;
  const rt::ShadowView shadow =
      rt::fit_shadow_view(view, env.sun_direction, rt::ShadowSettings{}, rt::shadow_caster_top());
  rt::plan_casters(shadow.caster_view, plans.casters);
}

namespace {

void BM_FramePlan(benchmark::State& state, Mission mission) {
  GameHarness game;
  if (!game.ok() || !game.open(mission)) {
    state.SkipWithError("the mission could not be opened");
    return;
  }
  game.accept_objective();
  game.run_frames(kWarmUpFrames);
  FramePlans plans;
  std::vector<double> plan_ms;
  for (auto _ : state) {
    game.run_frames(1);
    const rt::Camera* camera = rt::main_camera();
    if (!camera) {
      state.SkipWithError("the mission has no main camera");
      return;
    }
    const auto start = Clock::now();
    plan_frame(*camera, rt::current_environment(), plans);
    const double ms = ms_since(start);
    plan_ms.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["plan_ms_median"] = percentile(plan_ms, 0.5);
  state.counters["plan_ms_p99"] = percentile(plan_ms, 0.99);
  state.counters["instances"] = static_cast<double>(plans.view.mesh_instances.size());
  state.counters["casters"] =
      static_cast<double>(plans.casters.mesh_instances.size() + plans.casters.skinned.size());
  state.counters["renderers"] = static_cast<double>(rt::MeshRenderer::enabled().size());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  return bench::run_for_every_mission(argc, argv, "BM_FramePlan", bench::BM_FramePlan,
                                      bench::kMeasuredFrames, benchmark::kMicrosecond);
}
