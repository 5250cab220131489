// Terrain squares of less detail far away: any mix of levels covers the ground once with no
// cracks, the full level is the height map's own cells, and far squares of ground the eye cannot
// tell apart are drawn coarsely while bumpy or near ones keep their detail.

#include "runtime/render/terrain_lod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <utility>

#include "runtime/render/frame_plan.h"

namespace {

using rt::Vec3;

// `cells` a side, rolling hills plus `bumps` metres of checkered roughness.
rt::HeightMap hills(int cells, float bumps) {
  rt::HeightMap m;
  m.columns = m.rows = cells + 1;
  m.cell_size = 2;
  for (int r = 0; r <= cells; ++r)
    for (int c = 0; c <= cells; ++c)
      m.heights.push_back(4 * std::sin(c * 0.11f) * std::cos(r * 0.07f) +
                          ((c + r) % 2 ? bumps : 0.0f));
  return m;
}

struct Cover {
  double area = 0;                                     // in cells, seen from above
  std::map<std::pair<uint32_t, uint32_t>, int> edges;  // directed edge -> uses
};

Cover cover_of(const rt::HeightMap& map, const std::vector<uint32_t>& indices) {
  Cover out;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t v[3] = {indices[t], indices[t + 1], indices[t + 2]};
    const int c[3] = {int(v[0] % map.columns), int(v[1] % map.columns), int(v[2] % map.columns)};
    const int r[3] = {int(v[0] / map.columns), int(v[1] / map.columns), int(v[2] / map.columns)};
    const int turn = (c[1] - c[0]) * (r[2] - r[0]) - (r[1] - r[0]) * (c[2] - c[0]);
    EXPECT_LT(turn, 0) << "triangle " << t / 3 << " runs clockwise seen from above";
    out.area += std::abs(turn) * 0.5;
    for (int k = 0; k < 3; ++k)
      ++out.edges[{v[k], v[(k + 1) % 3]}];
  }
  return out;
}

bool on_border(const rt::HeightMap& map, uint32_t v) {
  const int c = v % map.columns, r = v / map.columns;
  return c == 0 || r == 0 || c == map.columns - 1 || r == map.rows - 1;
}

TEST(TerrainLod, AnyMixOfLevelsCoversTheGroundOnceWithoutCracks) {
  // 100 cells a side: six squares of 16 and a ragged one of 4 along each axis.
  const rt::HeightMap map = hills(100, 0.3f);
  const rt::TerrainLod lod(map);
  ASSERT_EQ(lod.squares_x(), 7);
  EXPECT_EQ(lod.squares().back().levels, 2) << "4 cells: steps of 1 and 2 only";
  const size_t n = lod.squares().size();
  const struct {
    const char* name;
    int (*level)(int i);
  } mixes[] = {{"all full", [](int) { return 0; }},
               {"all coarsest", [](int) { return 3; }},
               {"checkered 0 and 3", [](int i) { return (i + i / 7) % 2 ? 3 : 0; }},
               {"every pair", [](int i) { return (i * 5 + i / 7) % 4; }}};
  for (const auto& mix : mixes) {
    std::vector<int8_t> levels(n);
    for (size_t i = 0; i < n; ++i)
      levels[i] = static_cast<int8_t>(mix.level(static_cast<int>(i)));
    std::vector<uint32_t> indices;
    lod.append_triangles(levels, std::vector<bool>(n, true), indices);
    const Cover cover = cover_of(map, indices);
    EXPECT_DOUBLE_EQ(cover.area, 100.0 * 100.0) << mix.name;
    // Inside the map each edge is met once each way (two triangles, no T-junction); only the
    // map's own border has edges of one triangle.
    int open = 0;
    for (const auto& [edge, uses] : cover.edges) {
      EXPECT_EQ(uses, 1) << mix.name;
      const bool paired = cover.edges.count({edge.second, edge.first}) > 0;
      if (!paired) {
        ++open;
        EXPECT_TRUE(on_border(map, edge.first) && on_border(map, edge.second))
            << mix.name << ": a crack at samples " << edge.first << " - " << edge.second;
      }
    }
    EXPECT_GT(open, 0) << mix.name;
  }
}

TEST(TerrainLod, TheFullLevelIsTheHeightMapsOwnCells) {
  const rt::HeightMap map = hills(40, 0.3f);
  const rt::TerrainLod lod(map);
  const size_t n = lod.squares().size();
  std::vector<uint32_t> indices;
  lod.append_triangles(std::vector<int8_t>(n, 0), std::vector<bool>(n, true), indices);
  std::vector<uint32_t> own = map.to_mesh().indices;
  ASSERT_EQ(indices.size(), own.size());
  auto triangles = [](const std::vector<uint32_t>& i) {
    std::multiset<std::array<uint32_t, 3>> out;
    for (size_t t = 0; t < i.size(); t += 3)
      out.insert({i[t], i[t + 1], i[t + 2]});
    return out;
  };
  EXPECT_EQ(triangles(indices), triangles(own));
}

TEST(TerrainLod, ErrorsMeasureWhatACoarseLevelFlattens) {
  rt::HeightMap flat = hills(32, 0);
  for (float& h : flat.heights)
    h = 3;
  flat.heights[5 * flat.columns + 5] = 4;  // one sample 1 m up, off every coarse level's grid
  const rt::TerrainLod lod(flat);
  const rt::TerrainSquare& bumped = lod.squares()[0];
  EXPECT_FLOAT_EQ(bumped.error[0], 0);
  for (int level = 1; level < rt::TerrainSquare::kMaxLevels; ++level) {
    EXPECT_FLOAT_EQ(bumped.error[level], 1) << level;
    EXPECT_FLOAT_EQ(lod.squares()[1].error[level], 0) << "the next square is flat";
  }
  EXPECT_EQ(bumped.level_within(0.5f), 0);
  EXPECT_EQ(bumped.level_within(1), 3);
  EXPECT_EQ(lod.squares()[1].level_within(0), 3);
}

class TerrainChoosing : public ::testing::Test {
 protected:
  // A camera 2 m above the terrain's south-west corner, looking north-east over it.
  rt::CameraView view(float pixels_per_metre) const {
    const rt::Mat4 projection = glm::perspectiveLH_NO(60 * rt::kDeg2Rad, 16.0f / 9, 0.3f, 2000.0f);
    rt::CameraView v = rt::CameraView::of(Vec3(1, 6, 1), rt::euler(Vec3(10, 45, 0)), projection);
    v.pixels_per_metre = pixels_per_metre;
    return v;
  }
  static constexpr float kScreen = 623;  // 720 pixels high at 60 degrees
};

TEST_F(TerrainChoosing, FarSmoothGroundIsCoarseNearOrBumpyGroundIsNot) {
  const struct {
    const char* name;
    float bumps;
    float pixels_per_metre;
    bool near_full, far_coarse;
  } cases[] = {{"smooth", 0, kScreen, true, true},
               {"bumpy", 2, kScreen, true, false},
               {"no pixel size", 0, 0, true, false}};
  for (const auto& c : cases) {
    const rt::HeightMap map = hills(200, c.bumps);
    const rt::TerrainLod lod(map);
    rt::TerrainChoice choice;
    rt::choose_terrain_levels(lod, map, view(c.pixels_per_metre), rt::Mat4(1), choice);
    const size_t far = choice.levels.size() - 1;
    EXPECT_EQ(choice.levels[0] == 0, c.near_full) << c.name;
    EXPECT_EQ(choice.levels[far] > 0, c.far_coarse) << c.name;
    EXPECT_TRUE(choice.drawn[far]) << c.name << ": the far corner is in view";
  }
}

TEST_F(TerrainChoosing, SquaresOutOfViewAreNotDrawnButKeepTheirLevels) {
  const rt::HeightMap map = hills(200, 0);
  const rt::TerrainLod lod(map);
  rt::TerrainChoice choice;
  // Looking south-west, off the terrain: only the squares round the camera are in view.
  rt::CameraView v = view(kScreen);
  v = rt::CameraView::of(v.position, rt::euler(Vec3(10, 225, 0)),
                         glm::perspectiveLH_NO(60 * rt::kDeg2Rad, 16.0f / 9, 0.3f, 2000.0f));
  v.pixels_per_metre = kScreen;
  rt::choose_terrain_levels(lod, map, v, rt::Mat4(1), choice);
  EXPECT_TRUE(choice.drawn[0]);
  EXPECT_FALSE(choice.drawn.back());
  EXPECT_GT(choice.levels.back(), 0);
}

}  // namespace
