#pragma once
// What every 3D pass of one camera shares: the view, the environment and the caches.

#include "runtime/render/frame_plan.h"
#include "runtime/render/gl/draw_counter.h"
#include "runtime/render/gl/frame_pacer.h"
#include "runtime/render/gl/gpu_mesh.h"
#include "runtime/render/gl/program.h"
#include "runtime/render/gl/texture_cache.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/shadows.h"

namespace rt::gl {

struct PassContext {
  const CameraView& view;
  const Environment& env;
  MeshCache& meshes;
  TextureCache& textures;
  DrawCounter& draws;
  FramePacer& pacer;
  // The sun's shadow map for this view, or null when nothing casts shadows.
  const ShadowView* shadow = nullptr;
  GLuint shadow_map = 0;
};

// Sets the fog and camera uniforms that the 3D programs share (the program must be in use).
inline void set_fog_uniforms(Program& p, const PassContext& ctx) {
  p.set("u_camera_position", ctx.view.position);
  p.set("u_fog_colour", Vec3(ctx.env.fog_colour));
  p.set("u_fog", Vec3(ctx.env.fog_start, ctx.env.fog_end, ctx.env.fog ? 1.0f : 0.0f));
}

// Counts a draw's triangles for the frame's figures and the pacer; the batch the pacer may end
// there is the driver's time.
inline void count_triangles(PassContext& ctx, size_t triangles) {
  ctx.draws.add_triangles(triangles);
  ctx.draws.driver([&] { ctx.pacer.drew(triangles); });
}

// Blending by alpha for colour, keeping the frame opaque; or adding light.
inline void blend_alpha() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
inline void blend_additive() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

}  // namespace rt::gl
