#include <cassert>
#include <cmath>

#include "runtime/core/mesh_data.h"

namespace rt {
namespace {

// How finely a round shape is cut: segments round the y axis, rings pole to pole on a sphere.
struct Detail {
  int segments;
  int rings;
};
constexpr Detail kFull{24, 16};
constexpr Detail kMid{12, 8};  // for copies a hundred or so pixels across
constexpr Detail kFar{8, 6};   // for copies a few dozen pixels across

// Builds a mesh vertex by vertex; triangles are turned so that they run clockwise seen from the
// side their normals point to (left-handed: cross(b - a, c - a) points outwards).
class MeshBuilder {
 public:
  uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normalized(normal));
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }

  // Adds the triangle facing its vertices' normals. The shapes build none without area (poles are
  // fans), so which triangles a mesh has never hangs on how a compiler rounds.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh_.positions;
    const Vec3 face = cross(p[b] - p[a], p[c] - p[a]);
    assert(normalized(face) != vec3::zero && "a triangle without area");
    const auto& n = mesh_.normals;
    if (dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Two triangles over the quad a-b-c-d (in order round its edge).
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

  MeshData finish() {
    mesh_.compute_bounds();
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

// A point of a profile turned about the y axis: its radius, height, normal in the (radius, y)
// plane and texture v.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;
  float v;
};

// Sweeps a profile (bottom to top) round the y axis; u runs once round. A point of radius 0 is a
// pole: the band beside it is a fan of one triangle per segment (each segment keeps a pole vertex
// of its own for its u), not quads with a side of length 0.
void revolve(MeshBuilder& b, const std::vector<ProfilePoint>& profile, const Detail& d) {
  const uint32_t stride = d.segments + 1;
  uint32_t first = 0;
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    for (int s = 0; s <= d.segments; ++s) {
      const float u = static_cast<float>(s) / d.segments;
      const float a = u * 2 * kPi;
      const Vec3 around(std::sin(a), 0, std::cos(a));
      const uint32_t index = b.vertex(around * p.radius + Vec3(0, p.y, 0),
                                      around * p.normal.x + Vec3(0, p.normal.y, 0), Vec2(u, p.v));
      if (i == 0 && s == 0) first = index;
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < d.segments; ++s) {
      const uint32_t lo = first + static_cast<uint32_t>(i) * stride + s;
      const uint32_t hi = lo + stride;
      if (profile[i].radius > 0) b.triangle(lo, lo + 1, hi + 1);
      if (profile[i + 1].radius > 0) b.triangle(lo, hi + 1, hi);
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void disc(MeshBuilder& b, float radius, float y, float facing, const Detail& d) {
  const Vec3 normal(0, facing, 0);
  const uint32_t centre = b.vertex(Vec3(0, y, 0), normal, Vec2(0.5f));
  for (int s = 0; s <= d.segments; ++s) {
    const float a = static_cast<float>(s) / d.segments * 2 * kPi;
    const Vec2 rim(std::sin(a), std::cos(a));
    b.vertex(Vec3(rim.x * radius, y, rim.y * radius), normal, Vec2(0.5f) + rim * 0.5f);
  }
  for (int s = 0; s < d.segments; ++s)
    b.triangle(centre, centre + 1 + s, centre + 2 + s);
}

// Quarter circle of `radius` centred at height `centre_y`, from the equator towards a pole.
void add_cap_profile(std::vector<ProfilePoint>& out, float radius, float centre_y, bool top,
                     float v_equator, float v_pole, const Detail& d) {
  const int steps = d.rings / 2;
  for (int i = 0; i <= steps; ++i) {
    const int k = top ? i : steps - i;  // bottom cap runs pole to equator
    const float a = static_cast<float>(k) / steps * (kPi / 2);
    const float sign = top ? 1.0f : -1.0f;
    const Vec2 n = k == steps ? Vec2(0, sign) : Vec2(std::cos(a), sign * std::sin(a));
    out.push_back({radius * n.x, centre_y + radius * n.y, n,
                   v_equator + (v_pole - v_equator) * static_cast<float>(k) / steps});
  }
}

MeshData make_box() {
  MeshBuilder b;
  const Vec3 axes[3] = {vec3::right, vec3::up, vec3::forward};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const Vec3 n = axes[axis] * sign;
      const Vec3 u = axes[(axis + 1) % 3];
      const Vec3 v = axes[(axis + 2) % 3];
      uint32_t corner[4];
      const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i = 0; i < 4; ++i) {
        const Vec2 c = uvs[i] - Vec2(0.5f);
        corner[i] = b.vertex(n * 0.5f + u * c.x + v * c.y, n, uvs[i]);
      }
      b.quad(corner[0], corner[1], corner[2], corner[3]);
    }
  }
  return b.finish();
}

MeshData make_sphere(const Detail& d) {
  MeshBuilder b;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= d.rings; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / d.rings;
    // The poles exactly on the axis: cos(pi / 2) in floats is 4e-8, not 0.
    const bool pole = i == 0 || i == d.rings;
    const Vec2 n = pole ? Vec2(0, i == 0 ? -1 : 1) : Vec2(std::cos(a), std::sin(a));
    profile.push_back({0.5f * n.x, 0.5f * n.y, n, static_cast<float>(i) / d.rings});
  }
  revolve(b, profile, d);
  return b.finish();
}

MeshData make_capsule(const Detail& d) {
  MeshBuilder b;
  std::vector<ProfilePoint> profile;
  add_cap_profile(profile, 0.5f, -0.5f, false, 0.25f, 0.0f, d);
  add_cap_profile(profile, 0.5f, 0.5f, true, 0.75f, 1.0f, d);
  revolve(b, profile, d);
  return b.finish();
}

MeshData make_cylinder(const Detail& d) {
  MeshBuilder b;
  revolve(b, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, d);
  disc(b, 0.5f, 1, 1, d);
  disc(b, 0.5f, -1, -1, d);
  return b.finish();
}

MeshData make_cone(const Detail& d) {
  MeshBuilder b;
  // The side leans in by 0.5 over a height of 1: its normal is (1, 0.5) normalised.
  const Vec2 n = glm::normalize(Vec2(1, 0.5f));
  revolve(b, {{0.5f, -0.5f, n, 0}, {0.0f, 0.5f, n, 1}}, d);
  disc(b, 0.5f, -0.5f, -1, d);
  return b.finish();
}

MeshData make_plane() {
  MeshBuilder b;
  constexpr int cells = 10;
  for (int r = 0; r <= cells; ++r) {
    for (int c = 0; c <= cells; ++c) {
      const Vec2 uv(static_cast<float>(c) / cells, static_cast<float>(r) / cells);
      b.vertex(Vec3(uv.x * 10 - 5, 0, uv.y * 10 - 5), vec3::up, uv);
    }
  }
  for (int r = 0; r < cells; ++r) {
    for (int c = 0; c < cells; ++c) {
      const uint32_t i = r * (cells + 1) + c;
      b.quad(i, i + cells + 1, i + cells + 2, i + 1);
    }
  }
  return b.finish();
}

MeshData make_quad() {
  MeshBuilder b;
  const uint32_t a = b.vertex(Vec3(-0.5f, -0.5f, 0), vec3::back, Vec2(0, 0));
  const uint32_t c = b.vertex(Vec3(0.5f, -0.5f, 0), vec3::back, Vec2(1, 0));
  const uint32_t d = b.vertex(Vec3(0.5f, 0.5f, 0), vec3::back, Vec2(1, 1));
  const uint32_t e = b.vertex(Vec3(-0.5f, 0.5f, 0), vec3::back, Vec2(0, 1));
  b.quad(a, c, d, e);
  return b.finish();
}

MeshData make_shape(PrimitiveShape shape, const Detail& d) {
  switch (shape) {
    case PrimitiveShape::kBox:
      return make_box();
    case PrimitiveShape::kSphere:
      return make_sphere(d);
    case PrimitiveShape::kCapsule:
      return make_capsule(d);
    case PrimitiveShape::kCylinder:
      return make_cylinder(d);
    case PrimitiveShape::kCone:
      return make_cone(d);
    case PrimitiveShape::kPlane:
      return make_plane();
    case PrimitiveShape::kQuad:
      return make_quad();
  }
  return make_box();
}

using AllShapes =
    std::array<std::shared_ptr<const MeshData>, EnumNames<PrimitiveShape>::names.size()>;

// All shapes at once (they are small).
AllShapes make_all(const Detail& d) {
  AllShapes out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = std::make_shared<const MeshData>(make_shape(static_cast<PrimitiveShape>(i), d));
  return out;
}

}  // namespace

std::shared_ptr<const MeshData> primitive_mesh(PrimitiveShape shape) {
  static const AllShapes all = make_all(kFull);  // on the first call (a thread-safe static)
  const auto i = static_cast<size_t>(shape);
  return i < all.size() ? all[i] : nullptr;
}

std::shared_ptr<const MeshData> coarse_primitive_mesh(PrimitiveShape shape, int level) {
  if (level <= 0 || shape == PrimitiveShape::kBox || shape == PrimitiveShape::kPlane ||
      shape == PrimitiveShape::kQuad)
    return primitive_mesh(shape);
  static const AllShapes mid = make_all(kMid);
  static const AllShapes far = make_all(kFar);
  const auto i = static_cast<size_t>(shape);
  return i < far.size() ? (level == 1 ? mid[i] : far[i]) : nullptr;
}

}  // namespace rt
