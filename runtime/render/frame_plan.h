#pragma once
// The CPU half of drawing: what one camera sees this frame (meshes, terrains, decals,
// particles), culled, sorted and grouped into instanced draws, with the per-instance data laid
// out as the shaders read it; and the 2D layer as vertices in texture runs. No GL here, so it is
// tested and measured on its own.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/mesh_data.h"
#include "runtime/math/math.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/rect.h"

namespace rt {

class Camera;
class Image;
class TerrainRenderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleEmitter;
class Decal;

// A camera's pose and frustum, taken once per frame.
struct CameraView {
  Mat4 view_projection{1};
  Mat4 inverse_view_projection{1};
  Vec3 position{0};
  Vec3 forward{0, 0, 1};
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  int culling_mask = -1;
  Rect pixel_rect;
  // Pixels a metre spans at a metre's depth (0: no pixel size known, everything drawn in full);
  // in an orthographic view (the sun's), pixels a metre spans at any depth.
  float pixels_per_metre = 0;
  bool orthographic = false;
  std::array<Vec4, 6> planes{};  // a point p is inside when dot(xyz, p) + w >= 0 for all six

  static CameraView of(const Camera& camera);
  // From a pose and a projection (tests).
  static CameraView of(Vec3 position, Quat rotation, const Mat4& projection, int culling_mask = -1);
  bool sees_sphere(Vec3 centre, float radius) const;
  bool sees_layer(int layer) const { return (culling_mask >> (layer & 31)) & 1; }
};

// One drawn copy of a mesh: the rows of its local-to-world matrix, its normal matrix (columns)
// and its colour.
struct MeshInstance {
  float rows[3][4];
  float normal[3][3];
  float colour[4];
};

// Instances [first, first + count) of the plan's instance list, drawn with one call.
struct MeshBatch {
  std::shared_ptr<const MeshData> mesh;
  const Image* texture = nullptr;
  bool lit = true;
  bool double_sided = false;
  uint32_t first = 0;
  uint32_t count = 0;
};

// One skinned mesh, drawn with a call of its own: its bones' matrices are rows
// [3 * first_bone, 3 * (first_bone + bone_count)) of the plan's bone rows.
struct SkinnedDraw {
  std::shared_ptr<const MeshData> mesh;
  const Image* texture = nullptr;
  bool lit = true;
  bool double_sided = false;
  float colour[4] = {1, 1, 1, 1};
  uint32_t first_bone = 0;
  uint32_t bone_count = 0;
};

struct TerrainDraw {
  const TerrainRenderer* terrain = nullptr;
  MeshInstance instance{};
};

// A particle: its world centre and size in metres, and its colour.
struct ParticleInstance {
  float position_size[4];
  float colour[4];
};

struct ParticleBatch {
  const Image* texture = nullptr;
  bool additive = false;
  uint32_t first = 0;
  uint32_t count = 0;
};

// A decal: the rows of the matrix that takes the unit quad (x and z in [-0.5, 0.5]) to the world.
struct DecalInstance {
  float rows[3][4];
  float colour[4];
};

struct DecalBatch {
  const Image* texture = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};

// Everything one camera draws, in drawing order within each list.
struct ViewPlan {
  std::vector<MeshInstance> mesh_instances;
  std::vector<MeshBatch> opaque;       // grouped by mesh and material
  std::vector<MeshBatch> transparent;  // far to near
  std::vector<SkinnedDraw> skinned;    // opaque, in the renderers' order
  std::vector<Vec4> bone_rows;         // three rows of each bone's mesh-to-world matrix
  std::vector<TerrainDraw> terrains;
  std::vector<DecalInstance> decal_instances;
  std::vector<DecalBatch> decals;
  std::vector<ParticleInstance> particle_instances;
  std::vector<ParticleBatch> particles;  // blended ones far to near, then additive ones

  void clear();

  // Scratch space kept between frames.
  struct SortItem {
    const void* a;
    const void* b;
    uint32_t flags;
    float depth;
    uint32_t index;
    uint32_t group;  // rank of (a, b, flags) by first appearance in the list being planned
  };
  // What one draw group shares: mesh (or texture) a, texture b and material flags.
  struct GroupKey {
    const void* a;
    const void* b;
    uint32_t flags;
    bool operator==(const GroupKey& o) const { return a == o.a && b == o.b && flags == o.flags; }
  };
  struct GroupKeyHash {
    size_t operator()(const GroupKey& k) const;
  };
  // Groups are drawn in the order they first appear among the components, never by where their
  // meshes and images lie in memory, so the same scene gives the same picture on every run
  // (coplanar surfaces and blending depend on the order).
  std::unordered_map<GroupKey, uint32_t, GroupKeyHash> group_ranks;
  uint32_t rank_of(const GroupKey& key);
  std::vector<SortItem> scratch;
  std::vector<MeshRenderer*> casting;  // the enabled mesh renderers that cast shadows
  std::vector<SortItem> scratch_transparent;
  std::vector<SortItem> scratch_sorted;
  std::vector<uint32_t> scratch_group_starts;
  std::vector<MeshInstance> scratch_instances;
  struct ParticleItem {
    ParticleInstance inst;
    const Image* texture;
    bool additive;
    float depth;
    uint32_t group;  // rank of the texture by first appearance
  };
  std::vector<ParticleItem> scratch_particles;
  std::vector<Mat4> scratch_bones;
};

// Plans every enabled renderer, terrain, decal and emitter the view sees.
void plan_view(const CameraView& view, ViewPlan& plan);
// The highest a shadow caster may stand: the top of the shadow-casting terrains plus the
// tallest tree on them; minus infinity without such terrain.
float shadow_caster_top();
// Plans what casts shadows into a sun's view: the enabled mesh (with cast_shadows), skinned and
// terrain renderers it sees.
void plan_casters(const CameraView& caster_view, ViewPlan& plan);
void plan_meshes(const CameraView& view, const std::vector<MeshRenderer*>& renderers,
                 ViewPlan& plan);
void plan_skinned(const CameraView& view, const std::vector<SkinnedMeshRenderer*>& renderers,
                  ViewPlan& plan);
void plan_terrains(const CameraView& view, const std::vector<TerrainRenderer*>& terrains,
                   ViewPlan& plan);
void plan_decals(const CameraView& view, const std::vector<Decal*>& decals, ViewPlan& plan);
void plan_particles(const CameraView& view, const std::vector<ParticleEmitter*>& emitters,
                    ViewPlan& plan);

// A corner of a 2D quad: pixels from the top-left, image uv, position within the quad (0 to 1,
// for the round mask), colour, and mode (x: 1 textured, y: 1 round mask).
struct UiVertex {
  float position[2];
  float uv[2];
  float local[2];
  float colour[4];
  float mode[2];
};

// Quads [first_quad, first_quad + quad_count) share a texture (solid quads join any run).
struct UiBatch {
  const Image* texture = nullptr;
  uint32_t first_quad = 0;
  uint32_t quad_count = 0;
};

struct UiPlan {
  std::vector<UiVertex> vertices;  // four per quad
  std::vector<UiBatch> batches;
  void clear() {
    vertices.clear();
    batches.clear();
  }
};

// Appends a list's quads after what the plan holds.
void plan_ui(const UiDrawList& list, UiPlan& plan);

}  // namespace rt
