/*
 * Draws a whole frame: it clears the frame target, draws each camera's view in depth order, lays
 * the 2D draw lists on top and records counts and timings. Each camera's view is planned on the
 * CPU first, and the passes then draw from that plan, sharing the caches, draw counter and pacer
 * held in Impl. init() must succeed before render() does anything; present() and read_frame() then
 * work on the target that render() filled.
 */
#include "runtime/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "runtime/core/log.h"
#include "runtime/core/transform.h"
#include "runtime/render/camera.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/frame_plan.h"
#include "runtime/render/gl/effect_pass.h"
#include "runtime/render/gl/frame_pacer.h"
#include "runtime/render/gl/frame_target.h"
#include "runtime/render/gl/mesh_pass.h"
#include "runtime/render/gl/shadow_map.h"
#include "runtime/render/gl/sky_pass.h"
#include "runtime/render/gl/software_rasteriser.h"
#include "runtime/render/gl/ui_pass.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/shadows.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;

// Reading GL's error flag waits for all the drawing queued before it. In a browser that is a
// round trip to the GPU process every frame (under SwiftShader, more than half of a splash
// frame), so there the sticky flags are read once every few seconds: an error is still logged,
// a little later.
#ifdef __EMSCRIPTEN__
constexpr uint64_t kFramesPerErrorCheck = 300;
#else
constexpr uint64_t kFramesPerErrorCheck = 1;
#endif

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A camera's pixel rectangle on whole pixels, inside the frame.
void set_view_rect(const Rect& r, int width, int height) {
  const int x = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
  const int y = std::clamp(static_cast<int>(std::lround(r.y)), 0, height);
  // Rounds the far edge rather than the width, so neighbouring views meet without a gap or
  // overlap: one ending at 100.5 and one starting there both use 101.
  const int w = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, width) - x;
  const int h = std::clamp(static_cast<int>(std::lround(r.y + r.height)), 0, height) - y;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
}

}  // namespace

// What the renderer keeps between frames. render() restarts `stats` and `draws` each time, while
// `frames` runs on and times the periodic work. The two failure flags stay set until init() makes
// a new Impl.
struct Renderer::Impl {
  gl::FrameTarget target;
  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::MeshPass mesh_pass;
  gl::SkyPass sky_pass;
  gl::EffectPass effect_pass;
  gl::UiPass ui_pass;
  gl::ShadowMap shadow_map;
  ShadowSettings shadow_settings;
  ViewPlan plan;
  ViewPlan caster_plan;  // the sun's view of the shadow casters
  UiPlan ui_plan;
  RenderStats stats;
  gl::DrawCounter draws;
  gl::FramePacer pacer;
  uint64_t frames = 0;
  bool reported_gl_error = false;
  bool shadow_map_failed = false;  // the driver could not make the map: no shadows from then on

  void begin_frame(int width, int height);
  void draw_camera(const Camera& camera, const Environment& env, int width, int height);
  // Draws the sun's shadow map for `view`; false when nothing casts shadows (no sun, shadows
  // off, or the map could not be made). Leaves the frame target bound.
  bool draw_shadow_map(const CameraView& view, const Environment& env, ShadowView& out, int width,
                       int height);
  void draw_2d(int width, int height);
  void check_errors();
};

void Renderer::Impl::begin_frame(int width, int height) {
  textures.collect();
  // Runs on frame 0 and every 600th after it, about every ten seconds at 60 frames a second.
  if (frames % 600 == 0) meshes.collect();
  mesh_pass.terrain_cache().collect(frames);
  std::string error;
  // A failed bind does not stop the frame. The flag is shared with check_errors(), so after one
  // report from either place neither logs again.
  if (!target.bind(width, height, error) && !reported_gl_error) {
    log_error("render", error);
    reported_gl_error = true;
  }
  // Clearing obeys the scissor box and the depth mask, so both are reset before the clear; state
  // left by an earlier pass could otherwise keep old pixels or depth.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  draws.driver([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces run clockwise on screen (left-handed meshes, clockwise seen from outside).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
}

void Renderer::Impl::draw_camera(const Camera& camera, const Environment& env, int width,
                                 int height) {
  const auto plan_start = Clock::now();
  const CameraView view = CameraView::of(camera);
  plan_view(view, plan);
  stats.plan_ms += ms_since(plan_start);
  // Added up rather than assigned, because several cameras may draw in one frame.
  stats.mesh_instances += static_cast<int>(plan.mesh_instances.size());
  stats.particles += static_cast<int>(plan.particle_instances.size());
  ShadowView shadow;
  // Comes before the scissor and view rectangle are set, since it turns the scissor test off and
  // binds other targets.
  const bool shadowed = draw_shadow_map(view, env, shadow, width, height);

  // The viewport does not limit glClear; the scissor box does, and keeps this camera's clear off
  // the other cameras' pixels.
  glEnable(GL_SCISSOR_TEST);
  set_view_rect(view.pixel_rect, width, height);
  gl::PassContext ctx{view, env, meshes, textures, draws, pacer};
  if (shadowed) {
    ctx.shadow = &shadow;
    ctx.shadow_map = shadow_map.texture();
  }
  if (camera.clear_flags == ClearFlags::kColour) {
    const Color c = camera.background_colour;
    glClearColor(c.r, c.g, c.b, 1);
    draws.driver([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
  } else {
    // Depth is cleared whatever the flag, so a later camera draws over earlier ones. Without
    // kColour or kSky the colours already there stay.
    draws.driver([] { glClear(GL_DEPTH_BUFFER_BIT); });
    if (camera.clear_flags == ClearFlags::kSky) sky_pass.draw(ctx);
  }
  mesh_pass.begin(plan, ctx);
  mesh_pass.draw_batches(plan.opaque, ctx);
  // The counter runs through the whole frame, so each kind's share is a difference: readings of
  // 1000, 1400 and 2000 mean 400 skinned and 600 terrain triangles.
  const int64_t before_skinned = draws.triangles();
  mesh_pass.draw_skinned(plan, ctx);
  const int64_t before_terrains = draws.triangles();
  stats.skinned_triangles += before_terrains - before_skinned;
  mesh_pass.draw_terrains(plan.terrains, ctx, frames);
  stats.terrain_triangles += draws.triangles() - before_terrains;
  effect_pass.draw_decals(plan, ctx);
  gl::blend_alpha();
  // Blended surfaces are tested against depth but do not write it, so one cannot hide another
  // drawn after it.
  glDepthMask(GL_FALSE);
  mesh_pass.draw_batches(plan.transparent, ctx);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  effect_pass.draw_particles(plan, ctx);
  glDisable(GL_SCISSOR_TEST);
}

// Runs once for each camera, because the sun's view is fitted to that camera's view; the single
// map is cleared and drawn again each time.
bool Renderer::Impl::draw_shadow_map(const CameraView& view, const Environment& env,
                                     ShadowView& out, int width, int height) {
  if (!env.has_sun || !shadows_enabled() || shadow_map_failed) {
    shadow_map.release();
    return false;
  }
  const auto plan_start = Clock::now();
  out = fit_shadow_view(view, env.sun_direction, shadow_settings, shadow_caster_top());
  plan_casters(out.caster_view, caster_plan);
  stats.plan_ms += ms_since(plan_start);
  stats.shadow_casters +=
      static_cast<int>(caster_plan.mesh_instances.size() + caster_plan.skinned.size());
  std::string error;
  const bool bound = shadow_map.bind(shadow_settings.map_size, error);
  if (bound) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    draws.driver([] { glClear(GL_DEPTH_BUFFER_BIT); });
    // Pushed back by its slope, so a lit surface never shadows itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset is 1.5 times the polygon's depth slope plus 3 of the smallest depth steps: a
    // slope of 0.01 moves it by 0.015 and those steps.
    glPolygonOffset(1.5f, 3.0f);
    gl::PassContext ctx{out.caster_view, env, meshes, textures, draws, pacer};
    const int64_t triangles_before = draws.triangles();
    const int calls_before = draws.calls();
    mesh_pass.draw_casters(caster_plan, ctx, frames);
    // Counted separately here, but these triangles also remain in the frame's total.
    stats.shadow_triangles += draws.triangles() - triangles_before;
    stats.shadow_draw_calls += draws.calls() - calls_before;
    glDisable(GL_POLYGON_OFFSET_FILL);
  } else {
    // Logged once, as the flag set below makes later calls return early.
    log_error("render", error + "; the sun casts no shadows");
    shadow_map_failed = true;
  }
  std::string target_error;
  // Needed on both paths, since the camera's passes that follow draw into whichever frame buffer
  // is bound.
  target.bind(width, height, target_error);
  return bound;
}

void Renderer::Impl::draw_2d(int width, int height) {
  const auto plan_start = Clock::now();
  ui_plan.clear();
  plan_ui(gui_draw_list(), ui_plan);
  plan_ui(ui_draw_list(), ui_plan);
  stats.plan_ms += ms_since(plan_start);
  // Four vertices make a quad, so 40 vertices count as 10.
  stats.ui_quads = static_cast<int>(ui_plan.vertices.size() / 4);
  ui_pass.draw(ui_plan, width, height, textures, draws);
  // The lists outlive the frame; left full, they would be drawn again in the next one.
  gui_draw_list().clear();
  ui_draw_list().clear();
}

void Renderer::Impl::check_errors() {
  if (reported_gl_error || frames % kFramesPerErrorCheck != 0) return;
  const std::string e = gl::error_name();
  if (e.empty()) return;
  log_error("render", "OpenGL reported " + e + " while drawing a frame");
  reported_gl_error = true;
}

// Constructor and destructor are defined here because Impl is a complete type only in this file.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::init(std::string& error) {
  impl_ = std::make_unique<Impl>();
  Impl& r = *impl_;
  if (!r.mesh_pass.init(error) || !r.sky_pass.init(error) || !r.effect_pass.init(error) ||
      !r.ui_pass.init(error)) {
    impl_.reset();
    return false;
  }
  // Catches an error that GL flagged although every pass reported success. As with a failed pass,
  // dropping Impl leaves render() doing nothing.
  const std::string gl_error = gl::error_name();
  if (!gl_error.empty()) {
    error = "OpenGL reported " + gl_error + " while the renderer started";
    impl_.reset();
    return false;
  }
  if (gl::is_software_rasteriser()) {
    r.pacer.set_batch_triangles(kSoftwareBatchTriangles);
    gl::keep_heap_top_for_rasteriser();
  }
  return true;
}

// Has no effect before init(), which also sets its own value on a software rasteriser, so call it
// afterwards.
void Renderer::set_batch_triangles(size_t triangles) {
  if (impl_) impl_->pacer.set_batch_triangles(triangles);
}

void Renderer::render(int width, int height, const std::function<void()>& gui_pass) {
  if (!impl_ || width <= 0 || height <= 0) return;
  Impl& r = *impl_;
  const auto start = Clock::now();
  r.stats = RenderStats();
  r.draws.reset();
  r.begin_frame(width, height);
  // Read once, so all cameras of a frame share the same sun, fog and point light.
  const Environment env = current_environment();
  const std::vector<Camera*> cameras = cameras_in_depth_order();
  r.stats.cameras = static_cast<int>(cameras.size());
  for (const Camera* c : cameras)
    r.draw_camera(*c, env, width, height);
  // The GUI callback and paint_ui() run before draw_2d(), which draws and empties the 2D lists;
  // anything added later would wait a frame.
  if (gui_pass) gui_pass();
  paint_ui();
  r.draw_2d(width, height);
  r.check_errors();
  r.draws.driver([&r] { r.pacer.end_frame(); });
  r.stats.draw_calls = r.draws.calls();
  r.stats.triangles = r.draws.triangles();
  r.stats.driver_ms = r.draws.driver_ms();
  r.stats.driver_cpu_ms = r.draws.driver_cpu_ms();
  // What remains after planning and driver time: 10 ms in all, with 2 planning and 5 in the
  // driver, leaves 3. That includes the GUI callback and paint_ui().
  r.stats.submit_ms = ms_since(start) - r.stats.plan_ms - r.stats.driver_ms;
  ++r.frames;
}

void Renderer::present(int window_width, int window_height) {
  if (impl_) impl_->target.present(window_width, window_height);
}

void Renderer::finish() {
  glFinish();
}

bool Renderer::read_frame(Image& out) const {
  return impl_ && impl_->target.read(out);
}

const RenderStats& Renderer::stats() const {
  // Static, so the returned reference stays valid when there is no Impl.
  static const RenderStats none;
  return impl_ ? impl_->stats : none;
}

}  // namespace rt
