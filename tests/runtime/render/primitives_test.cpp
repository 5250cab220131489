// The built-in shapes: their sizes, and triangles that face outwards (clockwise seen from
// outside, as the renderer culls) with normals that agree.

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/heightmap.h"
#include "runtime/core/mesh_data.h"

namespace {

using rt::PrimitiveShape;
using rt::Vec3;

// One shape with the bounds it must have. The name becomes the end of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  Vec3 bounds_min;
  Vec3 bounds_max;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

class Primitive : public testing::TestWithParam<ShapeCase> {};

TEST_P(Primitive, HasTheUsualSize) {
  const auto mesh = rt::primitive_mesh(GetParam().shape);
  ASSERT_NE(mesh, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mesh->bounds_min[i], GetParam().bounds_min[i], 1e-5f) << "axis " << i;
    EXPECT_NEAR(mesh->bounds_max[i], GetParam().bounds_max[i], 1e-5f) << "axis " << i;
  }
  // Asking again must return the same mesh, not an equal copy.
  EXPECT_EQ(rt::primitive_mesh(GetParam().shape), mesh) << "shared, made once";
}

TEST_P(Primitive, TrianglesRunClockwiseSeenFromOutside) {
  const rt::MeshData& m = *rt::primitive_mesh(GetParam().shape);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  const Vec3 centre = (m.bounds_min + m.bounds_max) * 0.5f;
  const bool flat =
      m.bounds_max.y - m.bounds_min.y < 1e-6f || m.bounds_max.z - m.bounds_min.z < 1e-6f;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), m.positions.size());
    const Vec3 face = rt::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The smallest real triangle (beside a sphere's pole) is about 1e-3; less is a sliver.
    ASSERT_GT(rt::length(face), 1e-5f) << "triangle " << t / 3 << " is a sliver";
    const Vec3 middle = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
    // Left-handed: a triangle clockwise seen from outside has cross(b - a, c - a) outwards.
    const Vec3 outward = flat ? m.normals[a] : middle - centre;
    ASSERT_GT(rt::dot(face, outward), 0) << "triangle " << t / 3;
    for (uint32_t v : {a, b, c}) {
      ASSERT_NEAR(rt::length(m.normals[v]), 1, 1e-4f);
      ASSERT_GT(rt::dot(m.normals[v], rt::normalized(face)), 0.0f) << "normal against the face";
    }
  }
  for (const rt::Vec2 uv : m.uvs) {
    EXPECT_GE(std::min(uv.x, uv.y), 0);
    EXPECT_LE(std::max(uv.x, uv.y), 1);
  }
}

// A pole or an apex is one point on the y axis, not a ring a rounding error wide: a ring like that
// makes sliver triangles, and whether a compiler's rounding (fused multiply-adds on ARM) leaves
// them big enough to keep decides what the mesh holds.
TEST_P(Primitive, VerticesNearTheAxisLieOnIt) {
  for (const Vec3 p : rt::primitive_mesh(GetParam().shape)->positions) {
    const float off_axis = std::hypot(p.x, p.z);
    if (off_axis < 1e-3f) {
      EXPECT_EQ(off_axis, 0.0f) << "vertex at height " << p.y;
    }
  }
}

// Capsule and Cylinder are 2 tall and 1 wide, Plane is 10 by 10, and the others fit a unit cube.
// The lambda names the runs after the shape, so a failure reads as Box or Cone, not a number.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    testing::Values(
        ShapeCase{"Box", PrimitiveShape::kBox, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Sphere", PrimitiveShape::kSphere, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Capsule", PrimitiveShape::kCapsule, Vec3(-0.5f, -1, -0.5f), Vec3(0.5f, 1, 0.5f)},
        ShapeCase{"Cylinder", PrimitiveShape::kCylinder, Vec3(-0.5f, -1, -0.5f),
                  Vec3(0.5f, 1, 0.5f)},
        ShapeCase{"Cone", PrimitiveShape::kCone, Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{"Plane", PrimitiveShape::kPlane, Vec3(-5, 0, -5), Vec3(5, 0, 5)},
        ShapeCase{"Quad", PrimitiveShape::kQuad, Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0)}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Complements the winding test, which takes the normals of flat shapes as given: if normals and
// winding were both reversed, it would still pass, and this one would not.
TEST(PrimitiveFacing, PlaneFacesUpAndQuadFacesBack) {
  for (const Vec3 n : rt::primitive_mesh(PrimitiveShape::kPlane)->normals)
    EXPECT_EQ(n, rt::vec3::up);
  for (const Vec3 n : rt::primitive_mesh(PrimitiveShape::kQuad)->normals)
    EXPECT_EQ(n, rt::vec3::back);
}

// Terrain meshes follow the same winding, so one culling rule serves both.
TEST(PrimitiveFacing, TerrainTrianglesWindLikeThePrimitives) {
  rt::HeightMap map;
  map.columns = 4;
  map.rows = 3;
  map.cell_size = 2;
  // Three rows of four uneven heights, so the triangles tilt in different directions.
  map.heights = {0, 1, 0, 2, 1, 3, 1, 0, 0, 0, 2, 1};
  const rt::MeshData m = map.to_mesh();
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
               c = m.positions[m.indices[t + 2]];
    // With one height per grid point the surface cannot overhang, so a correctly wound triangle
    // has an upward part in its cross product however steep it is.
    EXPECT_GT(rt::dot(rt::cross(b - a, c - a), rt::vec3::up), 0) << "triangle " << t / 3;
  }
}

}  // namespace
