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
  // Draws the opaque meshes of the sun's view into the bound shadow map, depth only.
  void draw_casters(const ViewPlan& casters, PassContext& ctx);
  TerrainCache& terrain_cache() { return terrains_; }

 private:
  // One instanced draw of `count` of the view's instances from index `first`.
  void draw_instances(const GpuMesh& mesh, size_t first, size_t count, PassContext& ctx);
  void set_instance(const MeshInstance& instance);
  // The squares of a terrain that the view sees, in as few calls as their order allows.
  void draw_visible_chunks(const TerrainMesh& mesh, const Mat4& model, PassContext& ctx);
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
};

}  // namespace rt::gl
