/*
 * Collects triangles from meshes, boxes, round shapes and height maps into one shared vertex and
 * index list in world space, and keeps the bounds as vertices arrive. Shapes with a closed convex
 * hull go through add_faces(), which works out the winding from the transformed points, while
 * meshes and height maps keep their own winding and swap it when the transform mirrors. hash()
 * then condenses the lists and the bake settings into one key, so the order in which shapes are
 * added matters to it.
 */
#include "runtime/navigation/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "runtime/navigation/nav_hash.h"

namespace rt {
namespace {

constexpr int kRoundSegments = 8;        // sides of the low-polygon spheres and capsules
constexpr uint64_t kGeometryFormat = 1;  // bump when the bake changes what a hash means

// A negative determinant means the transform turns triangles inside out, as a scale of (-1, 1, 1)
// does.
bool mirrors(const Mat4& m) {
  return glm::determinant(glm::mat3(m)) < 0;
}

// Points of a capsule along +y (a sphere when half_segment is 0): poles and rings of latitude.
std::vector<Vec3> round_points(float radius, float half_segment, std::vector<int>& ring_starts) {
  std::vector<Vec3> points;
  const float lat_deg[] = {-45, 0, 0, 45};
  const float shift[] = {-half_segment, -half_segment, half_segment, half_segment};
  points.emplace_back(0, -radius - half_segment, 0);
  for (int ring = 0; ring < 4; ++ring) {
    // Without a straight part the two equator rings would coincide and the quads between them
    // would have no area. A sphere thus has 1 + 3 * 8 + 1 = 26 points, a capsule 34.
    if (ring == 2 && half_segment <= 0) continue;
    ring_starts.push_back(static_cast<int>(points.size()));
    const float lat = lat_deg[ring] * kDeg2Rad;
    for (int s = 0; s < kRoundSegments; ++s) {
      const float lon = 2 * kPi * s / kRoundSegments;
      points.emplace_back(radius * std::cos(lat) * std::cos(lon),
                          radius * std::sin(lat) + shift[ring],
                          radius * std::cos(lat) * std::sin(lon));
    }
  }
  points.emplace_back(0, radius + half_segment, 0);
  return points;
}

// Point 0 is the bottom pole and `top` the last point. Triangles close both ends and quads join
// neighbouring rings; the modulo links side 7 back to side 0. Winding is left mixed here because
// add_faces() settles it.
std::vector<std::vector<int>> round_faces(const std::vector<int>& ring_starts, int top) {
  std::vector<std::vector<int>> faces;
  const int n = kRoundSegments;
  for (int s = 0; s < n; ++s) {
    faces.push_back({0, ring_starts.front() + s, ring_starts.front() + (s + 1) % n});
    faces.push_back({top, ring_starts.back() + s, ring_starts.back() + (s + 1) % n});
  }
  for (size_t r = 0; r + 1 < ring_starts.size(); ++r) {
    for (int s = 0; s < n; ++s) {
      const int a = ring_starts[r] + s, b = ring_starts[r] + (s + 1) % n;
      const int c = ring_starts[r + 1] + (s + 1) % n, d = ring_starts[r + 1] + s;
      faces.push_back({a, b, c, d});
    }
  }
  return faces;
}

// Turns points made along +y onto local axis `axis` and moves them to `center`.
Vec3 orient(Vec3 p, int axis, Vec3 center) {
  // Both turns are rotations that carry +y to the chosen axis: (0, 1, 0) becomes (1, 0, 0) here
  // and (0, 0, 1) below. Any other axis value leaves the shape along y.
  if (axis == 0) return center + Vec3(p.y, -p.x, p.z);
  if (axis == 2) return center + Vec3(p.x, -p.z, p.y);
  return center + p;
}

}  // namespace

int NavGeometry::add_vertex(Vec3 p) {
  // The first vertex replaces the zero bounds, which would otherwise pull the origin into the box.
  if (vertices_.empty()) {
    bounds_min_ = bounds_max_ = p;
  } else {
    bounds_min_ = glm::min(bounds_min_, p);
    bounds_max_ = glm::max(bounds_max_, p);
  }
  vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
  return vertex_count() - 1;
}

void NavGeometry::add_indexed(int a, int b, int c) {
  indices_.insert(indices_.end(), {a, b, c});
}

void NavGeometry::add_triangle(Vec3 a, Vec3 b, Vec3 c) {
  const int ia = add_vertex(a), ib = add_vertex(b), ic = add_vertex(c);
  add_indexed(ia, ib, ic);
}

void NavGeometry::add_mesh(const MeshData& mesh, const Mat4& to_world) {
  const int base = vertex_count();
  for (const Vec3& p : mesh.positions)
    add_vertex(transform_point(to_world, p));
  const bool flip = mirrors(to_world);
  const int count = static_cast<int>(mesh.positions.size());
  // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const int a = static_cast<int>(mesh.indices[i]), b = static_cast<int>(mesh.indices[i + 1]);
    const int c = static_cast<int>(mesh.indices[i + 2]);
    // Once shifted by `base`, an index past this mesh's own positions could land on a vertex of a
    // shape added later.
    if (a >= count || b >= count || c >= count) continue;
    flip ? add_indexed(base + a, base + c, base + b) : add_indexed(base + a, base + b, base + c);
  }
}

void NavGeometry::add_faces(const Mat4& to_world, const std::vector<Vec3>& points,
                            const std::vector<std::vector<int>>& faces) {
  // Needs at least one point, since the centroid divides by their number.
  const int base = vertex_count();
  Vec3 centroid(0);
  for (const Vec3& p : points) {
    const Vec3 w = transform_point(to_world, p);
    centroid += w;
    add_vertex(w);
  }
  centroid /= static_cast<float>(points.size());
  const auto world = [this, base](int i) {
    const float* v = &vertices_[3 * (base + i)];
    return Vec3(v[0], v[1], v[2]);
  };
  for (const auto& face : faces) {
    for (size_t k = 1; k + 1 < face.size(); ++k) {
      int a = face[0], b = face[k], c = face[k + 1];
      const Vec3 normal = glm::cross(world(b) - world(a), world(c) - world(a));
      // The centroid lies inside a convex shape, so a normal pointing towards it means the
      // triangle is inside out. Testing in world space also covers mirroring transforms.
      if (glm::dot(normal, world(a) - centroid) < 0) std::swap(b, c);
      add_indexed(base + a, base + b, base + c);
    }
  }
}

void NavGeometry::add_box(const Mat4& to_world, Vec3 center, Vec3 size) {
  const Vec3 h = size * 0.5f;
  std::vector<Vec3> corners;
  // Bits 0, 1 and 2 of `i` pick the +x, +y and +z side, so corner 5 is (+x, -y, +z). The faces
  // below list corners around their edge, as the fan needs.
  for (int i = 0; i < 8; ++i)
    corners.push_back(center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  add_faces(to_world, corners,
            {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}});
}

void NavGeometry::add_sphere(const Mat4& to_world, Vec3 center, float radius) {
  // A height of twice the radius leaves no straight part, and the axis makes little difference to
  // a ball.
  add_capsule(to_world, center, radius, 2 * radius, 1);
}

void NavGeometry::add_capsule(const Mat4& to_world, Vec3 center, float radius, float height,
                              int axis) {
  std::vector<int> rings;
  // The height includes both caps: radius 0.5 and height 2 leave 0.5 on each side of the centre. A
  // height below twice the radius gives a sphere.
  const float half_segment = std::max(0.0f, height * 0.5f - radius);
  std::vector<Vec3> points = round_points(radius, half_segment, rings);
  for (Vec3& p : points)
    p = orient(p, axis, center);
  add_faces(to_world, points, round_faces(rings, static_cast<int>(points.size()) - 1));
}

void NavGeometry::add_height_map(const HeightMap& map, const Mat4& to_world) {
  // One row or column of samples encloses no cell, so nothing is added.
  if (map.columns < 2 || map.rows < 2) return;
  const int base = vertex_count();
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c)
      add_vertex(
          transform_point(to_world, Vec3(c * map.cell_size, map.sample(c, r), r * map.cell_size)));
  const bool flip = mirrors(to_world);
  indices_.reserve(indices_.size() + 6 * static_cast<size_t>(map.columns - 1) * (map.rows - 1));
  for (int r = 0; r + 1 < map.rows; ++r) {
    for (int c = 0; c + 1 < map.columns; ++c) {
      // Vertices lie row by row. With 4 columns and `base` 0, the cell at r = 0, c = 1 has corners
      // 1, 2, 5 and 6, and both its triangles share the diagonal 1 to 6.
      const int i00 = base + r * map.columns + c, i10 = i00 + 1;
      const int i01 = i00 + map.columns, i11 = i01 + 1;
      if (flip) {
        add_indexed(i00, i11, i01);
        add_indexed(i00, i10, i11);
      } else {
        add_indexed(i00, i01, i11);
        add_indexed(i00, i11, i10);
      }
    }
  }
}

// Each call feeds the previous hash in as the seed, so the result depends on the format number,
// settings, vertices and indices together.
uint64_t NavGeometry::hash(const NavBakeSettings& settings) const {
  uint64_t h = hash_bytes(&kGeometryFormat, sizeof kGeometryFormat);
  h = hash_bytes(&settings, sizeof settings, h);
  h = hash_bytes(vertices_.data(), vertices_.size() * sizeof(float), h);
  return hash_bytes(indices_.data(), indices_.size() * sizeof(int), h);
}

}  // namespace rt
