// The drawn ground's height: each cell is two flat triangles split along the diagonal from sample
// (c, r) to (c + 1, r + 1), the split the terrain's mesh draws, where the blended height of the
// cell's four corners would float above or sink below it.

#include <gtest/gtest.h>

#include "runtime/core/heightmap.h"

namespace {

// 3 x 3 samples 2 m apart, 0 at two opposite corners of each cell and 1 at the other two: the
// diagonal (c, r)-(c + 1, r + 1) of cell (0, 0) runs along its low corners.
rt::HeightMap saddle() {
  rt::HeightMap map;
  map.columns = map.rows = 3;
  map.cell_size = 2;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c)
      map.heights.push_back((c + r) % 2 ? 1.0f : 0.0f);
  return map;
}

struct Case {
  const char* where;
  float x, z;
  float surface;  // on the drawn triangles
  float blended;  // what height_at gives
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.where;
}

class SurfaceHeight : public testing::TestWithParam<Case> {};

TEST_P(SurfaceHeight, LiesOnTheTrianglesTheTerrainDraws) {
  const Case& c = GetParam();
  const rt::HeightMap map = saddle();
  EXPECT_NEAR(map.surface_height_at(c.x, c.z), c.surface, 1e-5f);
  EXPECT_NEAR(map.height_at(c.x, c.z), c.blended, 1e-5f) << "the blended height stays as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Saddle, SurfaceHeight,
    testing::Values(Case{"on the diagonal, the cell's centre", 1, 1, 0, 0.5f},
                    Case{"the triangle towards +x", 1.5f, 0.5f, 0.5f, 0.625f},
                    Case{"the triangle towards +z", 0.5f, 1.5f, 0.5f, 0.625f},
                    Case{"near the high corner towards +x", 1.8f, 0.2f, 0.8f, 0.82f},
                    Case{"near the high corner towards +z", 0.2f, 1.8f, 0.8f, 0.82f},
                    Case{"on a sample", 2, 2, 0, 0}, Case{"the far cell's centre", 3, 3, 0, 0.5f},
                    Case{"past the grid's edge, at the edge", 6, -1, 0, 0}));

// Everywhere on the map the height is the drawn mesh's: the triangle of to_mesh() under the point,
// interpolated at it.
TEST(SurfaceHeight, AgreesWithTheTerrainMeshEverywhere) {
  const rt::HeightMap map = saddle();
  const rt::MeshData mesh = map.to_mesh();
  for (float x = 0.05f; x < map.width(); x += 0.3f) {
    for (float z = 0.05f; z < map.depth(); z += 0.3f) {
      bool found = false;
      for (size_t i = 0; i + 2 < mesh.indices.size() && !found; i += 3) {
        const rt::Vec3 a = mesh.positions[mesh.indices[i]];
        const rt::Vec3 b = mesh.positions[mesh.indices[i + 1]];
        const rt::Vec3 c = mesh.positions[mesh.indices[i + 2]];
        // Barycentric weights in the ground plane (x, z).
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float wc = 1 - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        found = true;
        EXPECT_NEAR(map.surface_height_at(x, z), wa * a.y + wb * b.y + wc * c.y, 1e-4f)
            << x << ", " << z;
      }
      EXPECT_TRUE(found) << x << ", " << z;
    }
  }
}

}  // namespace
