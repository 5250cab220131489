#include "runtime/render/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "runtime/core/object.h"
#include "runtime/render/camera.h"
#include "runtime/render/decal.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "runtime/render/terrain_renderer.h"

namespace rt {
namespace {

Vec4 matrix_row(const Mat4& m, int i) {
  // GLM indexes by column first, so a row is gathered across the four columns.
  return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
}

Vec4 normalised_plane(Vec4 p) {
  const float l = glm::length(Vec3(p));
  // Dividing all four parts makes the plane equation give a distance in world units, which
  // sees_sphere() compares with a radius.
  return l > 0 ? p / l : p;
}

// Stores the top three rows only; the fourth of an affine matrix is always (0, 0, 0, 1).
void write_rows(const Mat4& m, float rows[3][4]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      rows[r][c] = m[c][r];
}

void write_colour(Color c, float out[4]) {
  for (int i = 0; i < 4; ++i)
    out[i] = c[i];
}

float max_axis_scale(const Mat4& m) {
  // The longest axis column counts: scales 1, 2 and 3 give 3. Comparing squared lengths leaves one
  // square root.
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Fills an instance; false when the matrix is degenerate (a zero scale draws nothing).
bool make_instance(const Mat4& model, Color colour, MeshInstance& out) {
  const glm::mat3 linear(model);
  // One flattened axis makes the determinant zero, and the inverse below would divide by it.
  if (std::fabs(glm::determinant(linear)) < 1e-12f) return false;
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale; it does
  // not keep them at unit length.
  const glm::mat3 normal = glm::inverseTranspose(linear);
  write_rows(model, out.rows);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      out.normal[c][r] = normal[c][r];
  write_colour(colour, out.colour);
  return true;
}

// The world bounding sphere of local bounds under a matrix.
void bounding_sphere(const Mat4& model, Vec3 lo, Vec3 hi, Vec3& centre, float& radius) {
  centre = Vec3(model * Vec4((lo + hi) * 0.5f, 1));
  // Half the box diagonal reaches its corners: a box from -1 to 1 on each axis at scale 2 gives
  // 1.73 * 2, about 3.46.
  radius = glm::length((hi - lo) * 0.5f) * max_axis_scale(model);
}

uint32_t material_flags(const Material& m) {
  return (m.lit ? 1u : 0u) | (m.double_sided ? 2u : 0u);
}
bool same_group(const ViewPlan::SortItem& x, const ViewPlan::SortItem& y) {
  return x.a == y.a && x.b == y.b && x.flags == y.flags;
}

// The detail a round shape is drawn at goes in flag bits 2 and 3.
constexpr uint32_t kDetailShift = 2;

// How coarsely a copy whose bounds have `radius` is drawn: by its radius on screen in pixels,
// full above 160, 12 segments round above 48, else 8 (round enough to the eye at that size).
// Pixels a copy's bounds of `radius` span on screen at `depth` (texels in the sun's view);
// infinite where the view knows no pixel size.
float pixels_on_screen(const CameraView& view, float radius, float depth) {
  if (view.pixels_per_metre <= 0 || (depth <= 0 && !view.orthographic))
    return std::numeric_limits<float>::infinity();
  return radius * view.pixels_per_metre / (view.orthographic ? 1 : depth);
}

int detail_level(const CameraView& view, float radius, float depth) {
  const float pixels = pixels_on_screen(view, radius, depth);
  return pixels >= 160 ? 0 : pixels >= 48 ? 1 : 2;
}

// Lays out sorted items as instances and merges neighbours of one group into batches.
void emit_batches(const std::vector<MeshRenderer*>& renderers, ViewPlan& plan,
                  std::vector<MeshBatch>& out) {
  for (size_t i = 0; i < plan.scratch.size(); ++i) {
    const ViewPlan::SortItem& item = plan.scratch[i];
    if (i == 0 || !same_group(item, plan.scratch[i - 1])) {
      MeshBatch b;
      const MeshRenderer& r = *renderers[item.index];
      b.mesh = r.mesh_data(static_cast<int>(item.flags >> kDetailShift));
      b.texture = static_cast<const Image*>(item.b);
      b.lit = item.flags & 1u;
      b.double_sided = item.flags & 2u;
      b.first = static_cast<uint32_t>(plan.mesh_instances.size());
      out.push_back(std::move(b));
    }
    plan.mesh_instances.push_back(plan.scratch_instances[i]);
    ++out.back().count;
  }
}

// The last few groups met: neighbours in the list usually share one (copies of one template,
// or the parts of one template in turn), which spares most lookups in the plan's rank table.
struct RecentGroups {
  static constexpr int kSize = 8;
  ViewPlan::GroupKey keys[kSize]{};
  uint32_t ranks[kSize]{};
  int count = 0;
  int next = 0;

  uint32_t rank_of(const ViewPlan::GroupKey& key, ViewPlan& plan) {
    for (int k = 0; k < count; ++k)
      if (keys[k] == key) return ranks[k];
    const uint32_t rank = plan.rank_of(key);
    keys[next] = key;
    ranks[next] = rank;
    next = (next + 1) % kSize;
    count = count < kSize ? count + 1 : kSize;
    return rank;
  }
};

// Makes the instances of the sorted scratch items (after sorting, so they land in drawing order)
// and merges neighbours of one group into batches.
void lay_out(const std::vector<MeshRenderer*>& renderers, ViewPlan& plan,
             std::vector<MeshBatch>& out) {
  plan.scratch_instances.clear();
  for (const ViewPlan::SortItem& item : plan.scratch) {
    const MeshRenderer& r = *renderers[item.index];
    const MeshPlacement& p = r.placement;
    MeshInstance& inst = plan.scratch_instances.emplace_back();
    std::copy(&p.rows[0][0], &p.rows[0][0] + 12, &inst.rows[0][0]);
    std::copy(&p.normal[0][0], &p.normal[0][0] + 9, &inst.normal[0][0]);
    write_colour(r.material.colour, inst.colour);
  }
  emit_batches(renderers, plan, out);
}

// Works the placement out again from the world matrix and the mesh.
void place(const MeshRenderer& r, uint32_t world_version, MeshPlacement& p) {
  p.world_version = world_version;
  p.mesh = r.mesh_data();
  p.from_file = static_cast<bool>(r.mesh);
  p.shape = r.shape;
  for (int level = 0; level < 3; ++level)
    p.by_detail[level] = r.mesh_data(level).get();
  const Mat4& model = r.transform().local_to_world();
  const MeshData* mesh = p.mesh.get();
  if (!mesh || mesh->indices.empty()) {
    p.radius = 0;
    p.drawable = false;
    return;
  }
  bounding_sphere(model, mesh->bounds_min, mesh->bounds_max, p.centre, p.radius);
  MeshInstance inst;
  p.drawable = make_instance(model, Color(1), inst);
  std::copy(&inst.rows[0][0], &inst.rows[0][0] + 12, &p.rows[0][0]);
  std::copy(&inst.normal[0][0], &inst.normal[0][0] + 9, &p.normal[0][0]);
}

// The renderer's placement, brought up to date; null when it has no mesh to draw.
const MeshPlacement* current_placement(const MeshRenderer& r) {
  MeshPlacement& p = r.placement;
  const uint32_t version = r.transform().world_version();
  const MeshData* file = r.mesh.get();
  const bool same_mesh =
      file ? p.from_file && p.mesh.get() == file : !p.from_file && p.shape == r.shape;
  if (version != p.world_version || !same_mesh) place(r, version, p);
  return p.mesh && !p.mesh->indices.empty() ? &p : nullptr;
}

// Sorts the items by group, keeping the order they were gathered in within each group (a
// counting sort: the groups are few, ranked 0 to `groups` - 1).
void sort_by_group(std::vector<ViewPlan::SortItem>& items, size_t groups, ViewPlan& plan) {
  std::vector<uint32_t>& starts = plan.scratch_group_starts;
  starts.assign(groups + 1, 0);
  for (const ViewPlan::SortItem& item : items)
    ++starts[item.group + 1];
  for (size_t g = 1; g <= groups; ++g)
    starts[g] += starts[g - 1];
  std::vector<ViewPlan::SortItem>& sorted = plan.scratch_sorted;
  sorted.resize(items.size());
  for (const ViewPlan::SortItem& item : items)
    sorted[starts[item.group]++] = item;
  items.swap(sorted);
}

}  // namespace

size_t ViewPlan::GroupKeyHash::operator()(const GroupKey& k) const {
  const size_t h = std::hash<const void*>()(k.a);
  return (h ^ (std::hash<const void*>()(k.b) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) +
         k.flags;
}

uint32_t ViewPlan::rank_of(const GroupKey& key) {
  // Ranks follow first appearance: keys A, B, A give 0, 1, 0. Sorting by rank therefore does not
  // depend on pointer values, which can differ between runs.
  return group_ranks.try_emplace(key, static_cast<uint32_t>(group_ranks.size())).first->second;
}

CameraView CameraView::of(const Camera& camera) {
  CameraView v = of(camera.transform().position(), camera.transform().rotation(),
                    camera.projection_matrix(), camera.culling_mask);
  v.pixel_rect = camera.pixel_rect();
  const Mat4 projection = camera.projection_matrix();
  v.pixels_per_metre = 0.5f * v.pixel_rect.height * std::fabs(projection[1][1]);
  return v;
}

CameraView CameraView::of(Vec3 position, Quat rotation, const Mat4& projection, int culling_mask) {
  CameraView v;
  v.position = position;
  v.forward = rotation * vec3::forward;
  v.right = rotation * vec3::right;
  v.up = rotation * vec3::up;
  v.culling_mask = culling_mask;
  // Builds the same view matrix as Camera::view_matrix(), and likewise relies on a unit rotation.
  const Mat4 view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1), -position);
  v.view_projection = projection * view;
  v.inverse_view_projection = glm::inverse(v.view_projection);
  const Mat4& m = v.view_projection;
  const Vec4 r0 = matrix_row(m, 0), r1 = matrix_row(m, 1), r2 = matrix_row(m, 2),
             r3 = matrix_row(m, 3);
  // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
  // minus another row, with its normal pointing inwards. The order is left, right, bottom, top,
  // near, far. The near plane r3 + r2 holds only for clip depth from -1 to 1.
  v.planes = {normalised_plane(r3 + r0), normalised_plane(r3 - r0), normalised_plane(r3 + r1),
              normalised_plane(r3 - r1), normalised_plane(r3 + r2), normalised_plane(r3 - r2)};
  return v;
}

bool CameraView::sees_sphere(Vec3 centre, float radius) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

void ViewPlan::clear() {
  mesh_instances.clear();
  opaque.clear();
  transparent.clear();
  skinned.clear();
  bone_rows.clear();
  terrains.clear();
  decal_instances.clear();
  decals.clear();
  particle_instances.clear();
  particles.clear();
}

void plan_view(const CameraView& view, ViewPlan& plan) {
  plan.clear();
  plan_meshes(view, MeshRenderer::enabled(), plan);
  plan_skinned(view, SkinnedMeshRenderer::enabled(), plan);
  plan_terrains(view, TerrainRenderer::enabled(), plan);
  plan_decals(view, Decal::enabled(), plan);
  plan_particles(view, ParticleEmitter::enabled(), plan);
}

// The highest a shadow caster may stand: the top of the shadow-casting terrains plus the
// tallest tree on them; minus infinity without such terrain.
float shadow_caster_top() {
  constexpr float kTallestOnTheGround = 25;
  float top = -std::numeric_limits<float>::infinity();
  for (const TerrainRenderer* t : TerrainRenderer::enabled()) {
    if (!t->heightmap || !t->cast_shadows) continue;
    const Mat4& model = t->transform().local_to_world();
    const float highest = t->height_range().y;
    top = std::max(top, Vec3(model * Vec4(0, highest, 0, 1)).y + kTallestOnTheGround);
  }
  return top;
}

void plan_casters(const CameraView& caster_view, ViewPlan& plan) {
  plan.clear();
  plan.casting.clear();
  for (MeshRenderer* r : MeshRenderer::enabled())
    if (r->cast_shadows) plan.casting.push_back(r);
  plan_meshes(caster_view, plan.casting, plan);
  plan_skinned(caster_view, SkinnedMeshRenderer::enabled(), plan);
  plan_terrains(caster_view, TerrainRenderer::enabled(), plan);
}

void plan_meshes(const CameraView& view, const std::vector<MeshRenderer*>& renderers,
                 ViewPlan& plan) {
  // One walk over the renderers gathers both lists: opaque surfaces into the scratch space,
  // transparent ones beside it.
  plan.scratch.clear();
  plan.scratch_transparent.clear();
  plan.group_ranks.clear();
  RecentGroups recent;
  // The renderers and their objects lie all over the heap, and the rasteriser's threads keep
  // the caches busy: ask for them a few renderers ahead of the one being planned.
  constexpr uint32_t kRenderersAhead = 16, kObjectsAhead = 8;
  for (uint32_t i = 0; i < renderers.size(); ++i) {
    if (i + kRenderersAhead < renderers.size()) {
      const MeshRenderer* ahead = renderers[i + kRenderersAhead];
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->placement);
    }
    if (i + kObjectsAhead < renderers.size()) {
      // The object's layer lies just before its transform's dirty flag and world version.
      const char* pose =
          reinterpret_cast<const char*>(&renderers[i + kObjectsAhead]->object().transform());
      __builtin_prefetch(pose - 16);
      __builtin_prefetch(pose + 16);
    }
    const MeshRenderer& r = *renderers[i];
    if (!view.sees_layer(r.object().layer())) continue;
    const MeshPlacement* p = current_placement(r);
    if (!p || !view.sees_sphere(p->centre, p->radius)) continue;
    const float depth = glm::dot(p->centre - view.position, view.forward);
    const int level = r.mesh ? 0 : detail_level(view, p->radius, depth);
    const ViewPlan::GroupKey key{p->by_detail[level], r.material.texture.get(),
                                 material_flags(r.material) | (level << kDetailShift)};
    if (r.material.transparent) {
      if (p->drawable) plan.scratch_transparent.push_back({key.a, key.b, key.flags, depth, i, 0});
      continue;
    }
    // A copy with a zero scale still takes its group's place in the order, as it did when it
    // was drawn.
    const uint32_t group = recent.rank_of(key, plan);
    if (p->drawable) plan.scratch.push_back({key.a, key.b, key.flags, depth, i, group});
  }
  sort_by_group(plan.scratch, plan.group_ranks.size(), plan);
  lay_out(renderers, plan, plan.opaque);
  plan.scratch.swap(plan.scratch_transparent);
  std::stable_sort(plan.scratch.begin(), plan.scratch.end(),
                   [](const auto& x, const auto& y) { return x.depth > y.depth; });
  lay_out(renderers, plan, plan.transparent);
}

void plan_skinned(const CameraView& view, const std::vector<SkinnedMeshRenderer*>& renderers,
                  ViewPlan& plan) {
  // Limbs swing out of the rest pose's box by less than half its size.
  constexpr float kPoseMargin = 1.5f;
  for (SkinnedMeshRenderer* r : renderers) {
    const std::shared_ptr<const MeshData>& mesh = r->mesh.shared();
    if (!mesh || mesh->indices.empty() || !view.sees_layer(r->object().layer())) continue;
    Vec3 centre;
    float radius;
    bounding_sphere(r->transform().local_to_world(), mesh->bounds_min, mesh->bounds_max, centre,
                    radius);
    if (!view.sees_sphere(centre, radius * kPoseMargin)) continue;
    const float depth = glm::dot(centre - view.position, view.forward);
    r->skin_matrices(plan.scratch_bones);
    SkinnedDraw draw;
    draw.mesh = r->mesh_for(pixels_on_screen(view, radius, depth));
    draw.texture = r->material.texture.get();
    draw.lit = r->material.lit;
    draw.double_sided = r->material.double_sided;
    write_colour(r->material.colour, draw.colour);
    draw.first_bone = static_cast<uint32_t>(plan.bone_rows.size() / 3);
    draw.bone_count = static_cast<uint32_t>(plan.scratch_bones.size());
    for (const Mat4& m : plan.scratch_bones)
      for (int row = 0; row < 3; ++row)
        plan.bone_rows.push_back(matrix_row(m, row));
    plan.skinned.push_back(std::move(draw));
  }
}

void plan_terrains(const CameraView& view, const std::vector<TerrainRenderer*>& terrains,
                   ViewPlan& plan) {
  for (const TerrainRenderer* t : terrains) {
    const HeightMap* map = t->heightmap.get();
    if (!map || map->columns < 2 || map->rows < 2 || !view.sees_layer(t->object().layer()))
      continue;
    const Mat4& model = t->transform().local_to_world();
    Vec3 centre;
    float radius;
    const Vec2 heights = t->height_range();
    bounding_sphere(model, Vec3(0, heights.x, 0), Vec3(map->width(), heights.y, map->depth()),
                    centre, radius);
    if (!view.sees_sphere(centre, radius)) continue;
    TerrainDraw draw;
    draw.terrain = t;
    if (make_instance(model, Color(1), draw.instance)) plan.terrains.push_back(draw);
  }
}

void plan_decals(const CameraView& view, const std::vector<Decal*>& decals, ViewPlan& plan) {
  plan.scratch.clear();
  plan.group_ranks.clear();
  for (uint32_t i = 0; i < decals.size(); ++i) {
    const Decal& d = *decals[i];
    if (!view.sees_layer(d.object().layer())) continue;
    const Mat4 model =
        d.transform().local_to_world() * glm::scale(Mat4(1), Vec3(d.size.x, 1, d.size.y));
    Vec3 centre;
    float radius;
    bounding_sphere(model, Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f), centre, radius);
    if (!view.sees_sphere(centre, radius)) continue;
    const Image* texture = d.texture.get();
    plan.scratch.push_back({texture, nullptr, 0, 0, i, plan.rank_of({texture, nullptr, 0})});
  }
  sort_by_group(plan.scratch, plan.group_ranks.size(), plan);
  for (size_t k = 0; k < plan.scratch.size(); ++k) {
    const Decal& d = *decals[plan.scratch[k].index];
    if (k == 0 || plan.scratch[k].a != plan.scratch[k - 1].a)
      plan.decals.push_back(
          {d.texture.get(), static_cast<uint32_t>(plan.decal_instances.size()), 0});
    DecalInstance inst;
    write_rows(d.transform().local_to_world() * glm::scale(Mat4(1), Vec3(d.size.x, 1, d.size.y)),
               inst.rows);
    write_colour(d.colour, inst.colour);
    plan.decal_instances.push_back(inst);
    ++plan.decals.back().count;
  }
}

void plan_particles(const CameraView& view, const std::vector<ParticleEmitter*>& emitters,
                    ViewPlan& plan) {
  // Gathered with their depth, then blended ones sorted far to near and additive ones by texture.
  using Item = ViewPlan::ParticleItem;
  std::vector<Item>& items = plan.scratch_particles;
  items.clear();
  plan.group_ranks.clear();
  for (const ParticleEmitter* e : emitters) {
    if (e->particles().empty() || !view.sees_layer(e->object().layer())) continue;
    const Image* texture = e->texture.get();
    // One rank serves the whole emitter, and emitters with the same texture share it.
    const uint32_t group = plan.rank_of({texture, nullptr, 0});
    for (const Particle& p : e->particles()) {
      const Vec3 world = e->world_position_of(p);
      const float size = e->size_of(p);
      if (size <= 0 || !view.sees_sphere(world, size)) continue;
      Item item{{{world.x, world.y, world.z, size}, {}},
                texture,
                e->additive,
                glm::dot(world - view.position, view.forward),
                group};
      write_colour(e->colour_of(p), item.inst.colour);
      items.push_back(item);
    }
  }
  // Blended particles come first, far to near. Additive ones sum to the same result in any order,
  // so they are grouped by texture instead: blended at 3 m and 8 m with additive at 5 m gives 8,
  // 3, 5.
  std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
    if (x.additive != y.additive) return !x.additive;
    if (!x.additive) return x.depth > y.depth;
    return x.group < y.group;
  });
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    // Blended particles with alternating textures start a new batch at each change, since
    // regrouping them would break the depth order.
    if (k == 0 || it.texture != items[k - 1].texture || it.additive != items[k - 1].additive) {
      plan.particles.push_back(
          {it.texture, it.additive, static_cast<uint32_t>(plan.particle_instances.size()), 0});
    }
    plan.particle_instances.push_back(it.inst);
    ++plan.particles.back().count;
  }
}

void plan_ui(const UiDrawList& list, UiPlan& plan) {
  static constexpr float kLocal[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Appends without clearing the plan, so a second list can be laid on top of the first.
  for (const UiQuad& q : list.quads()) {
    const uint32_t quad_index = static_cast<uint32_t>(plan.vertices.size() / 4);
    UiBatch* batch = plan.batches.empty() ? nullptr : &plan.batches.back();
    // A solid quad fits any batch, and a batch without a texture takes the first one it meets:
    // solid, A, solid, B makes two batches, of three quads and one. Only the last batch is tried,
    // which preserves the drawing order.
    const bool fits = batch && (!q.image || !batch->texture || batch->texture == q.image);
    if (!fits) {
      plan.batches.push_back({q.image, quad_index, 0});
      batch = &plan.batches.back();
    }
    if (q.image) batch->texture = q.image;
    ++batch->quad_count;
    const Vec2 uv[4] = {{q.uv_min.x, q.uv_min.y},
                        {q.uv_max.x, q.uv_min.y},
                        {q.uv_max.x, q.uv_max.y},
                        {q.uv_min.x, q.uv_max.y}};
    for (int i = 0; i < 4; ++i) {
      // kLocal is the corner's place within the quad itself, whatever part of the image uv
      // selects. The last pair marks whether there is an image and whether the mask applies.
      UiVertex v{{q.corners[i].x, q.corners[i].y},
                 {uv[i].x, uv[i].y},
                 {kLocal[i][0], kLocal[i][1]},
                 {q.colour.r, q.colour.g, q.colour.b, q.colour.a},
                 {q.image ? 1.0f : 0.0f, q.circular_mask ? 1.0f : 0.0f}};
      plan.vertices.push_back(v);
    }
  }
}

}  // namespace rt
