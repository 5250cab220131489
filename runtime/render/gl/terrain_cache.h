#pragma once
// GPU meshes of the terrains drawn, with their ground colours baked into the vertices; rebuilt
// when a terrain's height map or colours change, dropped when unused for a while. Each mesh's
// triangles are laid out square by square, so that the squares out of view can be left undrawn.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/heightmap.h"
#include "runtime/render/gl/gpu_mesh.h"
#include "runtime/render/terrain_renderer.h"

namespace rt::gl {

// A square of a terrain's cells: its triangles are indices [first, first + count) of the mesh,
// and it lies within the sphere at `centre` (terrain-local) of `radius`.
struct TerrainChunk {
  uint32_t first = 0;
  uint32_t count = 0;
  Vec3 centre{0};
  float radius = 0;
};

struct TerrainMesh {
  GpuMesh gpu;
  std::vector<TerrainChunk> chunks;  // row by row, as their indices follow each other
};

class TerrainCache {
 public:
  // Cells along a square's side.
  static constexpr int kChunkCells = 16;

  ~TerrainCache();
  const TerrainMesh& get(const TerrainRenderer& terrain, uint64_t frame);
  // Frees meshes not drawn in the last `frames` frames.
  void collect(uint64_t frame, uint64_t frames = 300);

 private:
  struct Entry {
    uint64_t signature = 0;
    std::weak_ptr<const HeightMap> source;
    TerrainMesh mesh;
    uint64_t last_used = 0;
  };
  std::unordered_map<const TerrainRenderer*, Entry> entries_;
};

}  // namespace rt::gl
