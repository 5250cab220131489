/*
 * Turns mesh data into OpenGL vertex arrays and keeps one copy per mesh for reuse. The cache looks
 * a mesh up by address, uploads it on the first request and hands back the same copy until the
 * mesh dies. The upload interleaves the vertex data into one buffer, puts bones and weights in a
 * second one when the mesh is skinned, and records both, with the indices, in the vertex array.
 * Releasing deletes GL objects, so it needs the GL context to be current, in the cache's
 * destructor too.
 */
#include "runtime/render/gl/gpu_mesh.h"

#include <cstring>

namespace rt::gl {
namespace {

// Interleaved: position, normal, uv, colour.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float colour[4];
};

// The pointer is recorded in the bound vertex array and refers to the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call.
void point_attribute(GLuint location, int components, size_t offset,
                     GLsizei stride = sizeof(Vertex)) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

// A skinned vertex's bones (as floats, which every GLSL ES 3.00 driver reads) and weights.
struct SkinVertex {
  float joints[4];
  float weights[4];
};

// Runs while the mesh's vertex array is bound, so the two attributes are recorded there. Vertices
// beyond the end of the weights keep zeros, and joints must be at least as long as weights.
GLuint upload_skin(const MeshData& mesh) {
  std::vector<SkinVertex> skin(mesh.positions.size());
  for (size_t i = 0; i < skin.size() && i < mesh.weights.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      skin[i].joints[k] = mesh.joints[i][k];
      skin[i].weights[k] = mesh.weights[i][k];
    }
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(SkinVertex)),
               skin.data(), GL_STATIC_DRAW);
  point_attribute(kJoints, 4, offsetof(SkinVertex, joints), sizeof(SkinVertex));
  point_attribute(kWeights, 4, offsetof(SkinVertex, weights), sizeof(SkinVertex));
  return buffer;
}

}  // namespace

// Overwrites the GL names without deleting them, so call it on an empty or released GpuMesh.
// Missing normals become straight up, missing uvs zero and missing colours white.
void GpuMesh::upload(const MeshData& mesh, const std::vector<Color>* colours) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    std::memcpy(v.normal, &n, sizeof v.normal);
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
    std::memcpy(v.uv, &uv, sizeof v.uv);
    const Color c = colours && i < colours->size() ? (*colours)[i] : Color(1);
    std::memcpy(v.colour, &c, sizeof v.colour);
  }
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vertex_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  point_attribute(kPosition, 3, offsetof(Vertex, position));
  point_attribute(kNormal, 3, offsetof(Vertex, normal));
  point_attribute(kUv, 2, offsetof(Vertex, uv));
  // Without colours the array stays disabled, and the shader reads the constant attribute that the
  // pass sets.
  if (colours) point_attribute(kVertexColour, 4, offsetof(Vertex, colour));
  if (mesh.skinned()) skin_buffer = upload_skin(mesh);
  glGenBuffers(1, &index_buffer);
  // The index buffer binding is part of the vertex array's state, so it has to be bound before the
  // array is unbound below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  index_count = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(0);
}

// The reset to an empty GpuMesh zeroes the names, so a second release does nothing.
void GpuMesh::release() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
  if (index_buffer) glDeleteBuffers(1, &index_buffer);
  if (skin_buffer) glDeleteBuffers(1, &skin_buffer);
  *this = GpuMesh();
}

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_)
    entry.gpu.release();
}

// An address can be reused after a mesh dies, so a hit counts only if the weak pointer still leads
// to this very mesh; otherwise the old buffers go and the new mesh is uploaded. The reference
// survives later insertions, but not a collect that erases the entry.
const GpuMesh& MeshCache::get(const std::shared_ptr<const MeshData>& mesh) {
  Entry& e = entries_[mesh.get()];
  if (e.gpu.vao && e.source.lock() == mesh) return e.gpu;
  e.gpu.release();
  e.source = mesh;
  e.gpu.upload(*mesh);
  return e.gpu;
}

void MeshCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      it->second.gpu.release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt::gl
