/*
 * Builds a coloured mesh for each terrain on first use and returns the same one until its inputs
 * change. get() stamps the entry with the frame number, by which collect() later judges its age,
 * so both need the same frame counter.
 */
#include "runtime/render/gl/terrain_cache.h"

namespace rt::gl {

TerrainCache::~TerrainCache() {
  for (auto& [key, e] : entries_)
    e.gpu.release();
}

const GpuMesh& TerrainCache::get(const TerrainRenderer& terrain, uint64_t frame) {
  Entry& e = entries_[&terrain];
  e.last_used = frame;
  const uint64_t signature = terrain.signature();
  const auto& map = terrain.heightmap.shared();
  // Comparing the locked pointer catches a height map that was replaced or has died.
  if (e.gpu.vao && e.signature == signature && e.source.lock() == map) return e.gpu;
  e.gpu.release();
  e.signature = signature;
  e.source = map;
  const MeshData mesh = map->to_mesh();
  const std::vector<Color> colours = terrain.vertex_colours();
  e.gpu.upload(mesh, &colours);
  return e.gpu;
}

void TerrainCache::collect(uint64_t frame, uint64_t frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Exactly `frames` frames old still stays.
    if (frame - it->second.last_used > frames) {
      it->second.gpu.release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt::gl
