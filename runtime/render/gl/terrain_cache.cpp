#include "runtime/render/gl/terrain_cache.h"

#include <algorithm>

namespace rt::gl {
namespace {

// Lays the grid mesh's cells out square by square and notes where each square's indices are.
std::vector<TerrainChunk> cut_into_chunks(MeshData& mesh, int columns, int rows) {
  constexpr int n = TerrainCache::kChunkCells;
  std::vector<TerrainChunk> chunks;
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  for (int r0 = 0; r0 + 1 < rows; r0 += n) {
    for (int c0 = 0; c0 + 1 < columns; c0 += n) {
      TerrainChunk chunk;
      chunk.first = static_cast<uint32_t>(indices.size());
      Vec3 lo(1e30f), hi(-1e30f);
      for (int r = r0; r < std::min(r0 + n, rows - 1); ++r) {
        for (int c = c0; c < std::min(c0 + n, columns - 1); ++c) {
          const size_t cell = static_cast<size_t>(r) * (columns - 1) + c;
          for (int k = 0; k < 6; ++k) {
            const uint32_t i = mesh.indices[cell * 6 + k];
            indices.push_back(i);
            lo = glm::min(lo, mesh.positions[i]);
            hi = glm::max(hi, mesh.positions[i]);
          }
        }
      }
      chunk.count = static_cast<uint32_t>(indices.size()) - chunk.first;
      chunk.centre = (lo + hi) * 0.5f;
      chunk.radius = glm::length(hi - lo) * 0.5f;
      chunks.push_back(chunk);
    }
  }
  mesh.indices = std::move(indices);
  return chunks;
}

}  // namespace

TerrainCache::~TerrainCache() {
  for (auto& [key, e] : entries_)
    e.mesh.gpu.release();
}

const TerrainMesh& TerrainCache::get(const TerrainRenderer& terrain, uint64_t frame) {
  Entry& e = entries_[&terrain];
  e.last_used = frame;
  const uint64_t signature = terrain.signature();
  const auto& map = terrain.heightmap.shared();
  if (e.mesh.gpu.vao && e.signature == signature && e.source.lock() == map) return e.mesh;
  e.mesh.gpu.release();
  e.signature = signature;
  e.source = map;
  MeshData mesh = map->to_mesh();
  e.mesh.chunks = cut_into_chunks(mesh, map->columns, map->rows);
  const std::vector<Color> colours = terrain.vertex_colours();
  e.mesh.gpu.upload(mesh, &colours);
  return e.mesh;
}

void TerrainCache::collect(uint64_t frame, uint64_t frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.last_used > frames) {
      it->second.mesh.gpu.release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt::gl
