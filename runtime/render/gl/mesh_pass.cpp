/*
 * Draws instanced, skinned and terrain meshes in colour, and the same kinds of geometry as depth
 * for the sun's shadows. After init, begin uploads a view's instances and sets the light, fog and
 * shadow uniforms of the plain mesh program, which the batches and terrains then rely on; skinned
 * draws set their own. Instanced attributes are read from one shared instance buffer that the
 * caster pass fills too, so a view's batches must follow their own begin with no caster pass
 * between. Terrains go through a shared scratch choice of squares and levels, valid only until the
 * next terrain is chosen.
 */
#include "runtime/render/gl/mesh_pass.h"

#include <algorithm>

#include "runtime/core/transform.h"
#include "runtime/render/gl/shaders.h"

namespace rt::gl {
namespace {

// Culling is global GL state, so the draw loops switch it back on after their last mesh.
void set_culling(bool double_sided) {
  if (double_sided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

// The shadow map's texture unit (unit 0 holds the surface's texture).
constexpr int kShadowUnit = 1;

}  // namespace

// Stops at the first program that fails, so the error names that one. The depth programs reuse the
// colour programs' vertex shaders, which puts shadow casters exactly where the colour pass would
// place them.
bool MeshPass::init(std::string& error) {
  return program_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) &&
         skinned_.build("skinned mesh", shaders::kSkinnedVertex, shaders::kMeshFragment, error) &&
         depth_program_.build("mesh depth", shaders::kMeshVertex, shaders::kDepthFragment, error) &&
         skinned_depth_program_.build("skinned mesh depth", shaders::kSkinnedVertex,
                                      shaders::kDepthFragment, error);
}

// Puts the program in use first, because the uniform setters act on whichever program is current.
void MeshPass::set_light_uniforms(Program& program, PassContext& ctx) {
  program.use();
  program.set("u_view_projection", ctx.view.view_projection);
  program.set("u_texture", 0);
  // The environment stores the way the light travels; the shader wants the way towards the sun, to
  // compare with the normal.
  program.set("u_to_sun", -ctx.env.sun_direction);
  // Without a sun a black colour cancels the sun's term, and the shader needs no switch for it.
  program.set("u_sun_colour", ctx.env.has_sun ? ctx.env.sun_colour : Vec3(0));
  program.set("u_ambient", ctx.env.ambient);
  set_fog_uniforms(program, ctx);
  set_shadow_uniforms(program, ctx);
  const Environment& env = ctx.env;
  // A range of zero makes the shader's point light return early, whatever its colour.
  program.set("u_point", env.has_point_light ? Vec4(env.point_position, env.point_range) : Vec4(0));
  program.set("u_point_colour", env.point_colour);
}

void MeshPass::begin(const ViewPlan& plan, PassContext& ctx) {
  ctx.draws.driver([&] {
    instances_.fill(plan.mesh_instances.data(), plan.mesh_instances.size() * sizeof(MeshInstance));
  });
  set_light_uniforms(program_, ctx);
  program_.set("u_uv_scale", 1.0f);
  // Meshes without vertex colours read this constant instead.
  glVertexAttrib4f(kVertexColour, 1, 1, 1, 1);
}

// The program must be in use. Unit 0 is made active again at once, as the surface's texture
// belongs there.
void MeshPass::set_shadow_uniforms(Program& program, const PassContext& ctx) {
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, ctx.shadow ? ctx.shadow_map : 0);
  glActiveTexture(GL_TEXTURE0);
  // Set even when shadows are off: a shadow sampler and an ordinary one may not share a unit in a
  // draw, and both would otherwise default to unit 0.
  program.set("u_shadow_map", kShadowUnit);
  if (!ctx.shadow) {
    program.set("u_shadow", Vec4(0));
    return;
  }
  const ShadowView& s = *ctx.shadow;
  program.set("u_world_to_shadow", s.world_to_map);
  // Taps a texel from the point each way; surfaces pushed out a texel and a half along their
  // normal so they never shadow themselves.
  const float tap = s.texel_m / (2 * s.radius);
  // With texels of 0.05 m and a radius of 25 m, a tap is 0.05 / 50 = 0.001 of the map's width and
  // the push along the normal is 0.075 m.
  program.set("u_shadow", Vec4(1, tap, 1.5f * s.texel_m, s.reach_m));
}

void MeshPass::draw_batches(const std::vector<MeshBatch>& batches, PassContext& ctx) {
  draw_with(program_, batches, ctx);
}

// Here the context's view has to be the sun's, since its matrix places the casters. This replaces
// the instances uploaded by an earlier begin.
void MeshPass::draw_casters(const ViewPlan& casters, PassContext& ctx, uint64_t frame) {
  ctx.draws.driver([&] {
    instances_.fill(casters.mesh_instances.data(),
                    casters.mesh_instances.size() * sizeof(MeshInstance));
  });
  for (Program* p : {&depth_program_, &skinned_depth_program_}) {
    p->use();
    p->set("u_view_projection", ctx.view.view_projection);
    // The skinned vertex shader has no such uniform; its location is -1, which GL ignores, so one
    // loop serves both programs.
    p->set("u_uv_scale", 1.0f);
  }
  draw_with(depth_program_, casters.opaque, ctx);
  draw_skinned_with(skinned_depth_program_, casters, ctx);
  draw_terrain_casters(casters.terrains, ctx, frame);
}

void MeshPass::draw_with(Program& program, const std::vector<MeshBatch>& batches,
                         PassContext& ctx) {
  if (batches.empty()) return;
  program.use();
  // The depth programs have neither a texture nor a lighting switch, so only the colour program
  // gets them.
  const bool colour = &program == &program_;
  for (const MeshBatch& b : batches) {
    const GpuMesh& mesh = ctx.meshes.get(b.mesh);
    glBindVertexArray(mesh.vao);
    if (colour) {
      ctx.textures.bind(b.texture, false);
      program.set("u_lit", b.lit ? 1 : 0);
    }
    set_culling(b.double_sided);
    // Large batches go in runs of instances, so the pacer can end its batches between them.
    const size_t triangles = static_cast<size_t>(mesh.index_count / 3);
    // For 1000 instances and runs of 300 the loop draws 300, 300, 300 and 100. It ends only if a
    // run is at least 1.
    const size_t run = ctx.pacer.instances_per_draw(triangles, b.count);
    for (size_t done = 0; done < b.count; done += run) {
      const size_t count = std::min(run, b.count - done);
      draw_instances(mesh, b.first + done, count, ctx);
      count_triangles(ctx, triangles * count);
    }
  }
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// begin prepares only the plain mesh program, so the light uniforms are set here, and not at all
// for a view without skinned meshes.
void MeshPass::draw_skinned(const ViewPlan& plan, PassContext& ctx) {
  if (plan.skinned.empty()) return;
  set_light_uniforms(skinned_, ctx);
  draw_skinned_with(skinned_, plan, ctx);
}

void MeshPass::draw_skinned_with(Program& program, const ViewPlan& plan, PassContext& ctx) {
  if (plan.skinned.empty()) return;
  program.use();
  const bool colour = &program == &skinned_;
  for (const SkinnedDraw& d : plan.skinned) {
    const GpuMesh& mesh = ctx.meshes.get(d.mesh);
    glBindVertexArray(mesh.vao);
    // A rigid mesh has no joints: its one bone carries it whole.
    if (!mesh.skin_buffer) {
      // Its vertex array leaves these two attributes disabled, so the constants apply: full weight
      // on bone 0 of the palette and none on the other three.
      glVertexAttrib4f(kJoints, 0, 0, 0, 0);
      glVertexAttrib4f(kWeights, 1, 0, 0, 0);
    }
    if (colour) {
      ctx.textures.bind(d.texture, false);
      program.set("u_lit", d.lit ? 1 : 0);
      program.set("u_colour", Vec4(d.colour[0], d.colour[1], d.colour[2], d.colour[3]));
    }
    // Each bone takes three vec4 rows: a draw with first bone 4 and 2 bones sends 6 rows starting
    // at row 12. The shader's array holds 96 rows, or 32 bones.
    program.set("u_bones", &plan.bone_rows[3 * d.first_bone], static_cast<int>(3 * d.bone_count));
    set_culling(d.double_sided);
    ctx.draws.draw(
        [&] { glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr); });
    count_triangles(ctx, static_cast<size_t>(mesh.index_count / 3));
  }
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// OpenGL ES 3.0 has no first-instance argument for draws, so the attribute pointers are moved to
// the first instance instead. The mesh's vertex array must be bound, as it records them, and the
// instance buffer must be bound before they are set. A row is 16 bytes and a normal column 12; the
// final 1 steps them once per instance.
void MeshPass::draw_instances(const GpuMesh& mesh, size_t first, size_t count, PassContext& ctx) {
  constexpr size_t stride = sizeof(MeshInstance);
  instances_.bind();
  const size_t base = first * stride;
  for (int r = 0; r < 3; ++r)
    point_floats(kInstanceRow0 + r, 4, stride, base + offsetof(MeshInstance, rows) + r * 16, 1);
  for (int c = 0; c < 3; ++c)
    point_floats(kInstanceNormal0 + c, 3, stride, base + offsetof(MeshInstance, normal) + c * 12,
                 1);
  point_floats(kInstanceColour, 4, stride, base + offsetof(MeshInstance, colour), 1);
  ctx.draws.draw([&] {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  });
}

// Gives a single draw its instance as constant attributes. They count only while the bound vertex
// array has these locations disabled, because an enabled array takes precedence.
void MeshPass::set_instance(const MeshInstance& instance) {
  for (int r = 0; r < 3; ++r)
    glVertexAttrib4fv(kInstanceRow0 + r, instance.rows[r]);
  for (int c = 0; c < 3; ++c)
    glVertexAttrib3fv(kInstanceNormal0 + c, instance.normal[c]);
  glVertexAttrib4fv(kInstanceColour, instance.colour);
}

// Relies on begin for the camera and light uniforms. Each terrain's choice overwrites choice_, so
// it is drawn before the next one is chosen.
void MeshPass::draw_terrains(const std::vector<TerrainDraw>& terrains, PassContext& ctx,
                             uint64_t frame) {
  if (terrains.empty()) return;
  program_.use();
  program_.set("u_lit", 1);
  for (const TerrainDraw& t : terrains) {
    TerrainMesh& mesh = terrains_.get(*t.terrain, frame);
    glBindVertexArray(mesh.gpu.vao);
    set_instance(t.instance);
    const Image* texture = t.terrain->texture.get();
    ctx.textures.bind(texture, false);
    program_.set("u_uv_scale", texture ? t.terrain->texture_tiling : 1.0f);
    choose_terrain_levels(*mesh.lod, *t.terrain->heightmap, ctx.view,
                          t.terrain->transform().local_to_world(), choice_);
    draw_choice(mesh, TerrainView::kCamera, ctx);
  }
  // The batches share this program and expect the scale and the white vertex colour that begin
  // set, so both are put back.
  program_.set("u_uv_scale", 1.0f);
  glVertexAttrib4f(kVertexColour, 1, 1, 1, 1);
  glBindVertexArray(0);
}

void MeshPass::draw_terrain_casters(const std::vector<TerrainDraw>& terrains, PassContext& ctx,
                                    uint64_t frame) {
  // Each square at its coarsest level within a metre of the real ground, all lowered by that
  // metre: the coarse ground never rises above the real one, so it shades only what a hill
  // really hides, and a low sun's grazing light never catches the ground's own shadow.
  constexpr float kShadowError = 1;
  // The view matrix and uv scale come from draw_casters, which has set them on this program.
  depth_program_.use();
  for (const TerrainDraw& t : terrains) {
    if (!t.terrain->cast_shadows) continue;
    TerrainMesh& mesh = terrains_.get(*t.terrain, frame);
    glBindVertexArray(mesh.gpu.vao);
    choose_terrain_levels(*mesh.lod, *t.terrain->heightmap, ctx.view,
                          t.terrain->transform().local_to_world(), choice_);
    for (size_t i = 0; i < choice_.levels.size(); ++i)
      choice_.levels[i] = static_cast<int8_t>(mesh.lod->squares()[i].level_within(kShadowError));
    MeshInstance lowered = t.instance;
    // Row 1 yields the world height and its fourth value is the translation, so a terrain at
    // height 12 is drawn at 11. The change is made to a copy, leaving the plan as it was.
    lowered.rows[1][3] -= kShadowError;
    set_instance(lowered);
    draw_choice(mesh, TerrainView::kSun, ctx);
  }
  glBindVertexArray(0);
}

// bind_choice gives the number of indices to draw, three to a triangle. With none there is no draw
// and nothing to count.
void MeshPass::draw_choice(TerrainMesh& mesh, TerrainView view, PassContext& ctx) {
  const GLsizei count = mesh.bind_choice(view, choice_, terrain_indices_, ctx.draws);
  if (count == 0) return;
  ctx.draws.draw([&] { glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr); });
  count_triangles(ctx, static_cast<size_t>(count / 3));
}

}  // namespace rt::gl
