#pragma once
// GPU meshes of the terrains drawn, with their ground colours baked into the vertices; rebuilt
// when a terrain's height map or colours change, dropped when unused for a while.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/core/heightmap.h"
#include "runtime/render/gl/gpu_mesh.h"
#include "runtime/render/terrain_renderer.h"

namespace rt::gl {

class TerrainCache {
 public:
  ~TerrainCache();
  const GpuMesh& get(const TerrainRenderer& terrain, uint64_t frame);
  // Frees meshes not drawn in the last `frames` frames.
  void collect(uint64_t frame, uint64_t frames = 300);

 private:
  struct Entry {
    uint64_t signature = 0;
    std::weak_ptr<const HeightMap> source;
    GpuMesh gpu;
    uint64_t last_used = 0;
  };
  std::unordered_map<const TerrainRenderer*, Entry> entries_;
};

}  // namespace rt::gl
