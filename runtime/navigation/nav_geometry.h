#pragma once
// The static geometry a walkable mesh is baked from: triangles in world space, gathered from the
// scene's colliders or written by hand in tests and tools.

#include <cstdint>
#include <vector>

#include "runtime/core/heightmap.h"
#include "runtime/core/mesh_data.h"
#include "runtime/math/math.h"
#include "runtime/navigation/nav_settings.h"

namespace rt {

class NavGeometry {
 public:
  // A triangle wound clockwise seen from outside (the engine's convention): a floor faces up.
  void add_triangle(Vec3 a, Vec3 b, Vec3 c);
  // A mesh's triangles, moved by `to_world`.
  void add_mesh(const MeshData& mesh, const Mat4& to_world);
  // A box of `size` around local `center`, moved by `to_world`.
  void add_box(const Mat4& to_world, Vec3 center, Vec3 size);
  // A sphere as a low-polygon ball (close enough for walls an agent walks around).
  void add_sphere(const Mat4& to_world, Vec3 center, float radius);
  // A capsule along local axis `axis` (0 x, 1 y, 2 z) of total `height`, as a prism with caps.
  void add_capsule(const Mat4& to_world, Vec3 center, float radius, float height, int axis);
  // The terrain's grid of heights, moved by `to_world`.
  void add_height_map(const HeightMap& map, const Mat4& to_world);

  bool empty() const { return indices_.empty(); }
  int vertex_count() const { return static_cast<int>(vertices_.size() / 3); }
  int triangle_count() const { return static_cast<int>(indices_.size() / 3); }
  // x, y, z per vertex.
  const std::vector<float>& vertices() const { return vertices_; }
  // Three vertex indices per triangle.
  const std::vector<int>& indices() const { return indices_; }
  Vec3 bounds_min() const { return bounds_min_; }
  Vec3 bounds_max() const { return bounds_max_; }

  // Identifies this geometry baked with `settings` (the key of the bake cache).
  uint64_t hash(const NavBakeSettings& settings) const;

 private:
  int add_vertex(Vec3 p);
  void add_indexed(int a, int b, int c);
  // Adds a closed convex shape given by local points and faces (each a fan, outward-wound).
  void add_faces(const Mat4& to_world, const std::vector<Vec3>& points,
                 const std::vector<std::vector<int>>& faces);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  Vec3 bounds_min_{0};
  Vec3 bounds_max_{0};
};

}  // namespace rt
