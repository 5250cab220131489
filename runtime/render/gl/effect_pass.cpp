/*
 * Draws a plan's decals and particles as instanced quads. init builds the two programs and two
 * vertex arrays that share one corner buffer, and has to succeed before either draw. A draw
 * uploads the plan's whole instance list once, then for each batch points the per-instance
 * attributes at that batch's first instance. Both draws end with blending off, depth writes and
 * face culling on and no vertex array bound.
 */
#include "runtime/render/gl/effect_pass.h"

#include "runtime/render/gl/shaders.h"

namespace rt::gl {
namespace {

// The attribute remembers the buffer bound when it is set, so the corners are bound first. The
// final 0 advances it per corner, where the instance attributes pass 1.
void bind_corners(GLuint vao, GLuint corners) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, corners);
  point_floats(0, 2, 2 * sizeof(float), 0, 0);
}

}  // namespace

// Needs the GL context to be current. The ids stay 0 when a program fails to build, so nothing is
// deleted then.
EffectPass::~EffectPass() {
  if (corners_) glDeleteBuffers(1, &corners_);
  if (decal_vao_) glDeleteVertexArrays(1, &decal_vao_);
  if (particle_vao_) glDeleteVertexArrays(1, &particle_vao_);
}

bool EffectPass::init(std::string& error) {
  if (!decal_program_.build("decal", shaders::kDecalVertex, shaders::kDecalFragment, error) ||
      !particle_program_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                               error))
    return false;
  // The corners zigzag instead of going round the edge: a strip makes triangles 0-1-2 and 1-2-3,
  // which here fill the square exactly.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glGenVertexArrays(1, &decal_vao_);
  bind_corners(decal_vao_, corners_);
  glGenVertexArrays(1, &particle_vao_);
  bind_corners(particle_vao_, corners_);
  glBindVertexArray(0);
  return true;
}

void EffectPass::draw_decals(const ViewPlan& plan, PassContext& ctx) {
  if (plan.decals.empty()) return;
  decal_program_.use();
  decal_program_.set("u_view_projection", ctx.view.view_projection);
  decal_program_.set("u_texture", 0);
  set_fog_uniforms(decal_program_, ctx);
  glBindVertexArray(decal_vao_);
  ctx.draws.driver([&] {
    decal_instances_.fill(plan.decal_instances.data(),
                          plan.decal_instances.size() * sizeof(DecalInstance));
  });
  glDisable(GL_CULL_FACE);
  // Without depth writes, overlapping decals blend instead of hiding one another.
  glDepthMask(GL_FALSE);
  // A decal lies in the plane of its surface, so the negative offset pulls its depth towards the
  // viewer; otherwise the two would flicker through each other.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  blend_alpha();
  constexpr size_t stride = sizeof(DecalInstance);
  for (const DecalBatch& b : plan.decals) {
    // ES 3.0 draws have no first-instance argument, so the attributes are moved instead. A
    // DecalInstance is 64 bytes: a batch with first = 3 starts at byte 192, with rows at 192, 208
    // and 224 and colour at 240.
    const size_t base = b.first * stride;
    for (int r = 0; r < 3; ++r)
      point_floats(1 + r, 4, stride, base + offsetof(DecalInstance, rows) + r * 16, 1);
    point_floats(4, 4, stride, base + offsetof(DecalInstance, colour), 1);
    ctx.textures.bind(b.texture, false);
    decal_program_.set("u_textured", b.texture ? 1 : 0);
    ctx.draws.draw(
        [&] { glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count)); });
    count_triangles(ctx, 2 * static_cast<size_t>(b.count));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void EffectPass::draw_particles(const ViewPlan& plan, PassContext& ctx) {
  if (plan.particles.empty()) return;
  particle_program_.use();
  particle_program_.set("u_view_projection", ctx.view.view_projection);
  // An instance holds no orientation; these axes let the quad face the camera.
  particle_program_.set("u_camera_right", ctx.view.right);
  particle_program_.set("u_camera_up", ctx.view.up);
  particle_program_.set("u_texture", 0);
  set_fog_uniforms(particle_program_, ctx);
  glBindVertexArray(particle_vao_);
  ctx.draws.driver([&] {
    particle_instances_.fill(plan.particle_instances.data(),
                             plan.particle_instances.size() * sizeof(ParticleInstance));
  });
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  constexpr size_t stride = sizeof(ParticleInstance);
  for (const ParticleBatch& b : plan.particles) {
    const size_t base = b.first * stride;
    point_floats(1, 4, stride, base + offsetof(ParticleInstance, position_size), 1);
    point_floats(2, 4, stride, base + offsetof(ParticleInstance, colour), 1);
    ctx.textures.bind(b.texture, false);
    particle_program_.set("u_textured", b.texture ? 1 : 0);
    particle_program_.set("u_additive", b.additive ? 1 : 0);
    // Chosen per batch, since one plan can hold both kinds.
    if (b.additive) {
      blend_additive();
    } else {
      blend_alpha();
    }
    ctx.draws.draw(
        [&] { glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count)); });
    count_triangles(ctx, 2 * static_cast<size_t>(b.count));
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace rt::gl
