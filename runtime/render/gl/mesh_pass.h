#pragma once
// Draws a view's meshes (one instanced call per batch) and terrains with the mesh program, and
// the sun's shadow casters into the shadow map with the same vertices.

#include <vector>

#include "runtime/render/gl/pass_context.h"
#include "runtime/render/gl/stream_buffer.h"
#include "runtime/render/gl/terrain_cache.h"

namespace rt::gl {

class MeshPass {
 public:
  bool init(std::string& error);
  // Uploads the view's instances; call once per view before drawing its batches.
  void begin(const ViewPlan& plan, PassContext& ctx);
  void draw_batches(const std::vector<MeshBatch>& batches, PassContext& ctx);
  // The view's skinned meshes, each with its bones' palette.
  void draw_skinned(const ViewPlan& plan, PassContext& ctx);
  void draw_terrains(const std::vector<TerrainDraw>& terrains, PassContext& ctx, uint64_t frame);
  // Draws the opaque meshes and terrains of the sun's view into the bound shadow map, depth
  // only.
  void draw_casters(const ViewPlan& casters, PassContext& ctx, uint64_t frame);
  TerrainCache& terrain_cache() { return terrains_; }

 private:
  // One instanced draw of `count` of the view's instances from index `first`.
  void draw_instances(const GpuMesh& mesh, size_t first, size_t count, PassContext& ctx);
  void set_instance(const MeshInstance& instance);
  // The terrain's squares chosen in choice_, in one call.
  void draw_choice(TerrainMesh& mesh, TerrainView view, PassContext& ctx);
  // Terrains into the shadow map: every square the sun's view sees at one coarse level, lowered
  // by that level's error so that the coarse ground never shades the real one under it.
  void draw_terrain_casters(const std::vector<TerrainDraw>& terrains, PassContext& ctx,
                            uint64_t frame);
  void set_light_uniforms(Program& program, PassContext& ctx);
  void set_shadow_uniforms(Program& program, const PassContext& ctx);
  void draw_with(Program& program, const std::vector<MeshBatch>& batches, PassContext& ctx);
  void draw_skinned_with(Program& program, const ViewPlan& plan, PassContext& ctx);
  Program program_;
  Program skinned_;
  Program depth_program_;          // the same vertices as program_, depth only
  Program skinned_depth_program_;  // the same vertices as skinned_, depth only
  StreamBuffer instances_;
  TerrainCache terrains_;
  TerrainChoice choice_;                   // scratch: the squares and levels of one terrain
  std::vector<uint32_t> terrain_indices_;  // scratch: their triangles
};

}  // namespace rt::gl
