// The committed valleys, as the game loads them: grids of the right size, flat ice at the lowest
// point, walkable named spots, and scenery that stands on the ground and off the ice and the camp.
// Also that every texture the game names is a PNG of the size it was painted at.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "runtime/core/asset.h"
#include "runtime/core/heightmap.h"

namespace {

// Loads each valley's height grid with its points and scenery files and checks them against one
// another: heights, slopes, and distances from lake, camp and river. Positions are [x, y, z] in
// metres, with x and z measured from a corner of the grid, and y must match the grid within this
// tolerance. The Valley tests run once for each name in the instantiation; the river has a test of
// its own for elite_valley. The last test stands apart and checks the texture files.
constexpr float kOnGround = 0.005f;  // metres: files keep millimetres

nlohmann::json read_json(const std::string& relative) {
  std::ifstream in(rt::content_path(relative));
  // With exceptions off, a missing or broken file yields a discarded value instead of a throw, and
  // the is_object checks in SetUp then report it by name.
  return nlohmann::json::parse(in, nullptr, false);
}

float horizontal_distance(const nlohmann::json& a, float x, float z) {
  return std::hypot(a[0].get<float>() - x, a[2].get<float>() - z);
}

float slope_deg(const rt::HeightMap& map, float x, float z) {
  // The y of a unit normal is the cosine of the slope: 0.866 gives 30 degrees. The clamp keeps a
  // rounding error just above 1 from turning acos into NaN.
  return std::acos(std::clamp(map.normal_at(x, z).y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

// Distance on the ground from (x, z) to a polyline of [x, y, z] points.
float distance_to_line(const nlohmann::json& line, float x, float z) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float ax = line[i][0], az = line[i][2], bx = line[i + 1][0], bz = line[i + 1][2];
    const float dx = bx - ax, dz = bz - az;
    // t is where the point projects on the segment, held to its ends. For (0, 0) to (10, 0) and
    // the point (13, 4), t is 1.3, cut to 1, and the distance is 5. Neighbouring points must
    // differ, since the squared length is the divisor.
    const float t = std::clamp(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
    best = std::min(best, std::hypot(x - (ax + t * dx), z - (az + t * dz)));
  }
  return best;
}

class Valley : public ::testing::TestWithParam<std::string> {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use map_ and both JSON
  // objects without checking them again.
  void SetUp() override {
    std::string error;
    map_ = rt::HeightMap::load_asset(rt::content_path("terrain/" + GetParam() + ".json"), error);
    ASSERT_TRUE(map_) << error;
    points_ = read_json("terrain/" + GetParam() + "_points.json");
    ASSERT_TRUE(points_.is_object()) << GetParam() << "_points.json";
    scenery_ = read_json("terrain/" + GetParam() + "_scenery.json");
    ASSERT_TRUE(scenery_.is_object()) << GetParam() << "_scenery.json";
  }

  // Checks that a named [x, y, z] point lies on the terrain.
  void expect_on_ground(const nlohmann::json& p, const std::string& what) const {
    EXPECT_NEAR(p[1].get<float>(), map_->height_at(p[0], p[2]), kOnGround) << what << " " << p;
  }

  std::shared_ptr<const rt::HeightMap> map_;
  nlohmann::json points_;
  nlohmann::json scenery_;
};

TEST_P(Valley, IsA400MetreSquareOf201By201Samples) {
  EXPECT_EQ(map_->columns, 201);
  EXPECT_EQ(map_->rows, 201);
  EXPECT_FLOAT_EQ(map_->cell_size, 2.0f);
  // 201 samples enclose 200 cells, and 200 times 2 m is 400 m.
  EXPECT_FLOAT_EQ(map_->width(), 400.0f);
  EXPECT_EQ(points_.at("size"), nlohmann::json::parse("[400.0, 400.0]"));
  // Hills rise well above the floor all round.
  EXPECT_GT(map_->max_height() - map_->min_height(), 40.0f);
}

TEST_P(Valley, LakeIsFlatIceAtTheLowestPoint) {
  const auto& lake = points_.at("lake");
  const nlohmann::json centre = lake.at("centre");
  // The level is the lowest height of the whole map, not the lake's own, so no ground anywhere may
  // lie below the ice.
  const float radius = lake.at("radius"), level = map_->min_height();
  expect_on_ground(centre, "lake centre");
  EXPECT_NEAR(centre[1].get<float>(), level, kOnGround);
  int inside = 0;
  for (int r = 0; r < map_->rows; ++r) {
    for (int c = 0; c < map_->columns; ++c) {
      // Column and row times the cell size give metres, which puts sample (0, 0) at the origin of
      // the points' coordinates.
      if (horizontal_distance(centre, c * map_->cell_size, r * map_->cell_size) > radius) continue;
      ++inside;
      EXPECT_FLOAT_EQ(map_->sample(c, r), level) << "lake sample " << c << ", " << r;
    }
  }
  // Each sample stands for 4 square metres, so 300 of them are about 1200, a lake of roughly 20 m
  // radius.
  EXPECT_GT(inside, 300);  // a real lake, not a puddle
  // Between the samples too, right up to the shore: the ice is one plane.
  for (float d = 0; d <= radius; d += radius / 8) {
    // 32 directions, 11.25 degrees apart, are tried at each distance from the centre.
    for (int k = 0; k < 32; ++k) {
      const float a = k * 3.14159265f / 16;
      const float x = centre[0].get<float>() + d * std::cos(a),
                  z = centre[2].get<float>() + d * std::sin(a);
      // Near the shore a height can draw on samples beyond the radius, so the flat part of the
      // grid has to reach a little past the ice.
      EXPECT_FLOAT_EQ(map_->height_at(x, z), level) << "ice at " << x << ", " << z;
    }
  }
}

TEST_P(Valley, NamedSpotsAreOnOpenWalkableGround) {
  const auto& lake = points_.at("lake");
  std::vector<nlohmann::json> spots(points_.at("animal_points").begin(),
                                    points_.at("animal_points").end());
  ASSERT_GE(spots.size(), 8u);
  for (const auto& start : points_.at("player_starts"))
    spots.push_back(start.at("position"));
  ASSERT_GE(points_.at("player_starts").size(), 3u);
  for (const auto& p : spots) {
    expect_on_ground(p, "spot");
    // Animals and player starts share this limit of 30 degrees; the camp below is held to 5 over
    // its whole disc.
    EXPECT_LT(slope_deg(*map_, p[0], p[2]), 30.0f) << p;
    EXPECT_GT(horizontal_distance(lake.at("centre"), p[0], p[2]), lake.at("radius").get<float>())
        << "on the ice: " << p;
  }
  const auto& camp = points_.at("camp");
  expect_on_ground(camp.at("centre"), "camp");
  const float cx = camp["centre"][0], cz = camp["centre"][2], radius = camp["radius"];
  for (float dx = -radius; dx <= radius; dx += 2) {
    for (float dz = -radius; dz <= radius; dz += 2) {
      // The two loops cover a square, and this leaves out its corners: with a radius of 10, the
      // corner (10, 10) is 14.1 m away and not part of the camp.
      if (std::hypot(dx, dz) > radius) continue;
      EXPECT_LT(slope_deg(*map_, cx + dx, cz + dz), 5.0f)
          << "camp not level at " << dx << ", " << dz;
    }
  }
}

TEST_P(Valley, SceneryStandsOnTheGroundClearOfIceAndCamp) {
  const auto& items = scenery_.at("items");
  EXPECT_GE(items.size(), 300u);
  EXPECT_LE(items.size(), 2000u);
  const auto& lake = points_.at("lake");
  const auto& camp = points_.at("camp");
  const float lake_radius = lake.at("radius"), camp_radius = camp.at("radius");
  const bool has_river = points_.contains("river");
  std::set<std::string> kinds;
  for (const auto& it : items) {
    const auto& p = it.at("position");
    const float x = p[0], z = p[2];
    kinds.insert(it.at("kind").get<std::string>());
    // An ASSERT, because the height looked up next means something only inside the grid; the first
    // item outside ends the test.
    ASSERT_TRUE(x >= 0 && z >= 0 && x <= map_->width() && z <= map_->depth()) << it;
    EXPECT_NEAR(p[1].get<float>(), map_->height_at(x, z), kOnGround) << it;
    // Distances are taken from the item's position, so its size and scale play no part here.
    EXPECT_GT(horizontal_distance(lake.at("centre"), x, z), lake_radius) << "in the lake: " << it;
    EXPECT_GT(horizontal_distance(camp.at("centre"), x, z), camp_radius) << "in the camp: " << it;
    if (has_river) {
      EXPECT_GT(distance_to_line(points_["river"], x, z), points_["river_half_width"].get<float>())
          << "on the river: " << it;
    }
    EXPECT_GT(it.at("scale").get<float>(), 0.0f) << it;
    EXPECT_EQ(it.at("rotation").size(), 3u) << it;
  }
  // Comparing whole sets catches both a kind that is missing and one that is new; a new kind of
  // scenery has to be added here.
  EXPECT_EQ(kinds, (std::set<std::string>{"birch", "rock", "spruce"}));
}

// Each name is the stem of three files: the grid, _points and _scenery. A new valley needs all
// three before it is listed.
INSTANTIATE_TEST_SUITE_P(Terrain, Valley, ::testing::Values("ordinary_valley", "elite_valley"));

TEST(EliteValley, RiverIsFlatAcrossAndRunsDownIntoTheLake) {
  std::string error;
  const auto map = rt::HeightMap::load_asset(rt::content_path("terrain/elite_valley.json"), error);
  ASSERT_TRUE(map) << error;
  const nlohmann::json points = read_json("terrain/elite_valley_points.json");
  const auto& river = points.at("river");
  ASSERT_GE(river.size(), 10u);
  const float lake_level = points["lake"]["centre"][1];
  const float half_width = points.at("river_half_width");
  // Starts far above any ground so that the first point passes.
  float upstream = 1e9f;
  for (size_t i = 0; i + 1 < river.size(); ++i) {
    const float x = river[i][0], y = river[i][1], z = river[i][2];
    EXPECT_NEAR(y, map->height_at(x, z), kOnGround);
    EXPECT_GE(y, lake_level - 1e-3f);
    EXPECT_LE(y, upstream + 0.05f) << "river climbs at point " << i;
    // Keeps the lowest level so far, not the last one, so small rises cannot add up: after 10.00
    // and 10.04, a point at 10.08 fails against 10.05.
    upstream = std::min(upstream, y);
    const float dx = river[i + 1][0].get<float>() - x, dz = river[i + 1][2].get<float>() - z;
    const float len = std::hypot(dx, dz);
    for (float side : {-1.0f, 1.0f}) {
      // Dividing by len makes (-dz, dx) a unit step at right angles to the flow. The probe stops
      // 1.5 m short of the edge: a half width of 6 is tested 4.5 m to each side.
      const float across = side * (half_width - 1.5f) / len;
      EXPECT_NEAR(map->height_at(x - dz * across, z + dx * across), y, 0.1f)
          << "ice not level across the river at point " << i;
    }
  }
}

// Each texture the game uses, with the size it is painted at.
struct TextureCase {
  const char* name;
  int width, height;
};

TEST(Textures, EveryTextureIsAnRgbaPngOfItsSize) {
  const TextureCase cases[] = {
      {"snow", 256, 256},
      {"rock", 256, 256},
      {"ice", 256, 256},
      {"bark_spruce", 256, 256},
      {"bark_birch", 256, 256},
      {"spruce_needles", 256, 256},
      {"fur_deer", 256, 256},
      {"fur_lion", 256, 256},
      {"fur_tiger", 256, 256},
      {"fur_bear", 256, 256},
      {"fur_sheep", 256, 256},
      {"feathers_crow", 256, 256},
      {"wood_logs", 256, 256},
      {"canvas", 256, 256},
      {"bullet_hole", 128, 128},
      {"blood_splat", 128, 128},
      {"smoke_puff", 128, 128},
      {"spark", 64, 64},
      {"snowflake", 64, 64},
      {"scope_overlay", 1024, 1024},
      {"binocular_mask", 1024, 512},
      {"crosshair", 64, 64},
      {"crosshair_on_target", 64, 64},
      {"minimap_ring", 256, 256},
      {"minimap_arrow", 64, 64},
      {"minimap_dot", 32, 32},
      {"minimap_camp", 64, 64},
      {"button", 128, 128},
      {"panel", 128, 128},
      {"coin", 128, 128},
      {"lock", 128, 128},
      {"joystick_base", 256, 256},
      {"joystick_knob", 128, 128},
      {"button_fire", 128, 128},
      {"button_bullet_camera", 128, 128},
      {"button_jump", 128, 128},
      {"portrait_sarah", 256, 256},
      {"portrait_alex", 256, 256},
      {"splash", 1280, 720},
  };
  for (const TextureCase& t : cases) {
    const std::string path = rt::content_path(std::string("textures/") + t.name + ".png");
    int w = 0, h = 0, channels = 0;
    // stbi_info reads only the header, so the size is checked without decoding the pixels. The
    // channel count is the file's own, and 4 means it has alpha.
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels)) << path;
    EXPECT_EQ(w, t.width) << t.name;
    EXPECT_EQ(h, t.height) << t.name;
    EXPECT_EQ(channels, 4) << t.name;
  }
}

}  // namespace
