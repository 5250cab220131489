#pragma once
// GPU meshes of the terrains drawn, with their ground colours baked into the vertices; rebuilt
// when a terrain's height map or colours change, dropped when unused for a while. Each keeps its
// squares' levels of detail and, for the camera's view and the sun's, the triangles last laid
// out for them, which are laid out and uploaded again only when the squares drawn or their
// levels change.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/core/heightmap.h"
#include "runtime/render/gl/draw_counter.h"
#include "runtime/render/gl/gpu_mesh.h"
#include "runtime/render/terrain_lod.h"
#include "runtime/render/terrain_renderer.h"

namespace rt::gl {

// Which of a terrain's index buffers a pass draws from.
enum class TerrainView { kCamera = 0, kSun = 1 };

struct TerrainMesh {
  // One chosen set of squares and levels and its triangles on the GPU.
  struct Layout {
    GLuint index_buffer = 0;
    GLsizei index_count = 0;
    TerrainChoice choice;
    bool uploaded = false;
  };
  GpuMesh gpu;  // every sample of the height map as a vertex; no indices of its own
  std::optional<TerrainLod> lod;
  std::array<Layout, 2> layouts;

  // Binds the triangles of `choice` for a view as the vertex array's indices (the array must be
  // bound), laying them out anew when the choice differs from the last one (the upload is the
  // driver's time); their index count.
  GLsizei bind_choice(TerrainView view, const TerrainChoice& choice, std::vector<uint32_t>& scratch,
                      DrawCounter& draws);
  void release();
};

class TerrainCache {
 public:
  ~TerrainCache();
  TerrainMesh& get(const TerrainRenderer& terrain, uint64_t frame);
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
