#pragma once
// Meshes on the GPU: one vertex array per mesh (positions, normals, uvs, optional colours, the
// bone joints and weights of a skinned mesh, and indices), into which the renderer points the
// per-instance attributes of each draw.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/mesh_data.h"
#include "runtime/render/gl/gl.h"

namespace rt::gl {

// Attribute locations shared by the mesh programs.
enum MeshAttribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kVertexColour = 3,
  kInstanceRow0 = 4,  // rows 0-2 at 4, 5, 6; normal matrix columns at 7, 8, 9
  kInstanceNormal0 = 7,
  kInstanceColour = 10,
  kJoints = 11,  // a skinned mesh's four bone indices and their weights
  kWeights = 12,
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertex_buffer = 0;
  GLuint index_buffer = 0;
  GLuint skin_buffer = 0;  // joints and weights, when the mesh is skinned
  GLsizei index_count = 0;

  // Uploads a mesh (with per-vertex colours when given, one per position).
  void upload(const MeshData& mesh, const std::vector<Color>* colours = nullptr);
  void release();
};

// GPU copies of the meshes drawn, keyed by the mesh; an entry whose mesh has died is rebuilt
// if another mesh later lands at the same address.
class MeshCache {
 public:
  ~MeshCache();
  const GpuMesh& get(const std::shared_ptr<const MeshData>& mesh);
  size_t size() const { return entries_.size(); }
  // Frees the GPU copies of meshes that no longer exist.
  void collect();

 private:
  struct Entry {
    std::weak_ptr<const MeshData> source;
    GpuMesh gpu;
  };
  std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace rt::gl
