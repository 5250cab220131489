/*
 * Holds one GPU mesh per terrain renderer, keyed by its address. get() returns it, rebuilt if
 * stale, and bind_choice() then selects a view's triangles over the vertices both views share.
 * Index buffers are freed only by release(), so it must run before an entry is dropped.
 */
#include "runtime/render/gl/terrain_cache.h"

namespace rt::gl {

GLsizei TerrainMesh::bind_choice(TerrainView view, const TerrainChoice& choice,
                                 std::vector<uint32_t>& scratch, DrawCounter& draws) {
  Layout& layout = layouts[static_cast<int>(view)];
  if (!layout.index_buffer) glGenBuffers(1, &layout.index_buffer);
  // The vertex array holds a single index binding for both views, so this is set even when the
  // triangles are unchanged.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layout.index_buffer);
  if (layout.uploaded && layout.choice == choice) return layout.index_count;
  scratch.clear();
  lod->append_triangles(choice.levels, choice.drawn, scratch);
  draws.driver([&] {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratch.size() * sizeof(uint32_t)), scratch.data(),
                 GL_DYNAMIC_DRAW);
  });
  layout.choice = choice;
  layout.index_count = static_cast<GLsizei>(scratch.size());
  layout.uploaded = true;
  return layout.index_count;
}

void TerrainMesh::release() {
  gpu.release();
  for (Layout& l : layouts) {
    if (l.index_buffer) glDeleteBuffers(1, &l.index_buffer);
    l = Layout();
  }
  lod.reset();
}

TerrainCache::~TerrainCache() {
  for (auto& [key, e] : entries_)
    e.mesh.release();
}

TerrainMesh& TerrainCache::get(const TerrainRenderer& terrain, uint64_t frame) {
  Entry& e = entries_[&terrain];
  e.last_used = frame;
  const uint64_t signature = terrain.signature();
  const auto& map = terrain.heightmap.shared();
  // An expired source locks to null, so a new height map allocated at a dead one's address is not
  // mistaken for it.
  if (e.mesh.gpu.vao && e.signature == signature && e.source.lock() == map) return e.mesh;
  e.mesh.release();
  e.signature = signature;
  e.source = map;
  MeshData mesh = map->to_mesh();
  mesh.indices.clear();  // each view's triangles are laid out by the squares' levels
  const std::vector<Color> colours = terrain.vertex_colours();
  e.mesh.gpu.upload(mesh, &colours);
  e.mesh.lod.emplace(*map);
  return e.mesh;
}

void TerrainCache::collect(uint64_t frame, uint64_t frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With 300 frames, a mesh last used at frame 100 survives frame 400 and goes at 401.
    if (frame - it->second.last_used > frames) {
      it->second.mesh.release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt::gl
