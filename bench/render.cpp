// The renderer at 1280 x 720 offscreen: 2,000 meshes (four shapes, two materials each, so eight
// instanced draws), 1,000 particles and 200 UI quads. This machine's GL is Mesa's software
// rasteriser (llvmpipe), so the whole frame mostly measures the CPU drawing pixels; the counters
// split out the runtime's own share:
//   plan_ms         culling, sorting and batching (no GL)
//   submit_ms       preparing and issuing GL calls, outside the calls that do work
//   runtime_ms      the two together: the runtime's own CPU per frame (goal: at most 2 ms)
//   driver_ms       inside draws, clears, buffer uploads and flushes: llvmpipe's work on this
//                   thread (shading vertices, binning triangles, copying data)
//   simulate_ms     the engine's frame with the particle simulation
//   frame_ms        everything, up to the finished frame (glFinish)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/render/camera.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/frame_plan.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/offscreen_context.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"
#include "runtime/render/shadows.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMeshes = 2000;
constexpr int kParticles = 1000;
constexpr int kUiQuads = 200;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The benchmark scene, built in the engine's live scene.
class Scene {
 public:
  Scene() {
    rt::seed_random(7);
    engine_.add_system(&particles_);
    rt::set_screen_size(rt::Vec2(kWidth, kHeight));
    add_environment();
    add_meshes();
    add_particles();
    atlas_ = rt::Image(64, 64, rt::Color(1));
    rt::set_ui_painter([this] { paint_ui(); });
  }
  ~Scene() { rt::set_ui_painter(nullptr); }

  rt::Engine& engine() { return engine_; }

 private:
  void add_environment() {
    rt::Object* camera = rt::create_object("Main Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position(rt::Vec3(0, 12, -20));
    camera->transform().look_at(rt::Vec3(0, 0, 40));
    camera->add_component<rt::Camera>();
    rt::Object* sun = rt::create_object("Sun");
    sun->transform().set_euler_angles(rt::Vec3(40, 30, 0));
    sun->add_component<rt::Light>();
    rt::create_object("Settings")->add_component<rt::RenderSettings>();
  }

  void add_meshes() {
    const rt::PrimitiveShape shapes[] = {rt::PrimitiveShape::kBox, rt::PrimitiveShape::kSphere,
                                         rt::PrimitiveShape::kCapsule,
                                         rt::PrimitiveShape::kCylinder};
    for (int i = 0; i < kMeshes; ++i) {
      rt::Object* o = rt::create_object("Mesh");
      o->transform().set_position(rt::Vec3((i % 50 - 25) * 1.6f, 0.5f, (i / 50) * 2.0f));
      o->transform().set_euler_angles(rt::Vec3(0, static_cast<float>(i * 37 % 360), 0));
      auto* r = o->add_component<rt::MeshRenderer>();
      r->shape = shapes[i % 4];
      r->material.colour = rt::Color(rt::random_value(), rt::random_value(), 0.5f, 1);
      r->material.lit = (i / 4) % 2 == 0;
    }
  }

  void add_particles() {
    for (const bool additive : {false, true}) {
      rt::Object* o = rt::create_object("Particles");
      o->transform().set_position(rt::Vec3(additive ? 6.0f : -6.0f, 4, 10));
      auto* e = o->add_component<rt::ParticleEmitter>();
      e->shape = rt::EmitterShape::kSphere;
      e->radius = 4;
      e->start_speed = 0.2f;
      e->lifetime = 1e6f;
      e->rate_per_second = 0;
      e->burst_count = kParticles / 2;
      e->max_particles = kParticles / 2;
      e->additive = additive;
    }
  }

  void paint_ui() {
    for (int i = 0; i < kUiQuads; ++i) {
      const rt::Rect r{static_cast<float>(i % 20) * 60, static_cast<float>(i / 20) * 30, 50, 24};
      rt::ui_draw_list().add_rect(r, i % 3 == 0 ? nullptr : &atlas_, rt::Color(1, 1, 1, 0.8f));
    }
  }

  rt::Engine engine_;
  rt::ParticleSystem particles_;
  rt::Image atlas_;
};

void report(benchmark::State& state, const char* name, double total) {
  state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void BM_RenderFrame(benchmark::State& state) {
  rt::OffscreenContext context;
  std::string error;
  if (!context.open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(context.renderer_name());
  rt::set_shadows_enabled(state.range(0) != 0);
  {
    rt::Renderer renderer;
    if (!renderer.init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    Scene scene;
    // The first frames compile llvmpipe's shader variants and upload meshes and textures.
    for (int i = 0; i < 10; ++i) {
      scene.engine().run_frame(1.0 / 60);
      renderer.render(kWidth, kHeight, nullptr);
      renderer.finish();
    }
    double plan = 0, submit = 0, driver = 0, simulate = 0, frame = 0;
    int draws = 0, instances = 0, particles = 0, quads = 0, casters = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      scene.engine().run_frame(1.0 / 60);
      simulate += ms_since(start);
      renderer.render(kWidth, kHeight, nullptr);
      renderer.finish();
      frame += ms_since(start);
      const rt::RenderStats& s = renderer.stats();
      plan += s.plan_ms;
      submit += s.submit_ms;
      driver += s.driver_ms;
      draws = s.draw_calls;
      instances = s.mesh_instances;
      particles = s.particles;
      quads = s.ui_quads;
      casters = s.shadow_casters;
    }
    report(state, "plan_ms", plan);
    report(state, "submit_ms", submit);
    report(state, "runtime_ms", plan + submit);
    report(state, "driver_ms", driver);
    report(state, "simulate_ms", simulate);
    report(state, "frame_ms", frame);
    state.counters["draw_calls"] = draws;
    state.counters["meshes"] = instances;
    state.counters["particles"] = particles;
    state.counters["ui_quads"] = quads;
    state.counters["shadow_casters"] = casters;
  }
  rt::set_shadows_enabled(true);
}
// Without and with the sun's shadow map.
BENCHMARK(BM_RenderFrame)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The planning alone (no GL at all): the part of the runtime's cost that grows with the scene.
void BM_PlanFrame(benchmark::State& state) {
  Scene scene;
  scene.engine().run_frame(1.0 / 60);
  const rt::CameraView view = rt::CameraView::of(*rt::main_camera());
  rt::ViewPlan plan;
  rt::UiPlan ui;
  for (auto _ : state) {
    rt::plan_view(view, plan);
    rt::paint_ui();
    ui.clear();
    rt::plan_ui(rt::ui_draw_list(), ui);
    rt::ui_draw_list().clear();
    benchmark::DoNotOptimize(plan.mesh_instances.data());
  }
  state.counters["meshes"] = static_cast<double>(plan.mesh_instances.size());
  state.counters["particles"] = static_cast<double>(plan.particle_instances.size());
}
BENCHMARK(BM_PlanFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
