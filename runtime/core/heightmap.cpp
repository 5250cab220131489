#include "runtime/core/heightmap.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

// The widest and longest height image loaded: 8,192 samples a side (128 MB of heights at most).
constexpr int kMaxHeightSide = 8192;

// The four corner heights of the cell under local (x, z), clamped to the grid, and where in the
// cell the point lies (0 to 1 along x and z).
struct CellPoint {
  float h00, h10, h01, h11;  // at samples (c, r), (c + 1, r), (c, r + 1), (c + 1, r + 1)
  float fx, fz;
};

CellPoint cell_point(const HeightMap& map, float x, float z) {
  const float gx = std::clamp(x / map.cell_size, 0.0f, static_cast<float>(map.columns - 1));
  const float gz = std::clamp(z / map.cell_size, 0.0f, static_cast<float>(map.rows - 1));
  const int c = std::min(static_cast<int>(gx), map.columns - 2);
  const int r = std::min(static_cast<int>(gz), map.rows - 2);
  return {map.sample(c, r),
          map.sample(c + 1, r),
          map.sample(c, r + 1),
          map.sample(c + 1, r + 1),
          gx - c,
          gz - r};
}

}  // namespace

float HeightMap::sample(int column, int row) const {
  // Needs at least one column and one row, or the upper bound would fall below the lower.
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  return heights[static_cast<size_t>(row) * columns + column];
}

float HeightMap::height_at(float x, float z) const {
  if (columns < 2 || rows < 2) return heights.empty() ? 0.0f : heights[0];
  const CellPoint p = cell_point(*this, x, z);
  return (p.h00 * (1 - p.fx) + p.h10 * p.fx) * (1 - p.fz) +
         (p.h01 * (1 - p.fx) + p.h11 * p.fx) * p.fz;
}

float HeightMap::surface_height_at(float x, float z) const {
  if (columns < 2 || rows < 2) return heights.empty() ? 0.0f : heights[0];
  const CellPoint p = cell_point(*this, x, z);
  // The triangle (c, r), (c, r + 1), (c + 1, r + 1) on the diagonal's side towards +z, and
  // (c, r), (c + 1, r + 1), (c + 1, r) on its side towards +x.
  if (p.fz >= p.fx) return p.h00 + (p.h11 - p.h01) * p.fx + (p.h01 - p.h00) * p.fz;
  return p.h00 + (p.h10 - p.h00) * p.fx + (p.h11 - p.h10) * p.fz;
}

Vec2 HeightMap::surface_slope_at(float x, float z) const {
  if (columns < 2 || rows < 2) return Vec2(0);
  const CellPoint p = cell_point(*this, x, z);
  if (p.fz >= p.fx) return Vec2(p.h11 - p.h01, p.h01 - p.h00) / cell_size;
  return Vec2(p.h10 - p.h00, p.h11 - p.h10) / cell_size;
}

Vec3 HeightMap::normal_at(float x, float z) const {
  const float e = cell_size;
  const float hl = height_at(x - e, z), hr = height_at(x + e, z);
  const float hd = height_at(x, z - e), hu = height_at(x, z + e);
  // Central differences over two cells, scaled by 2 * e instead of divided. Ground rising 1 per
  // metre along x gives (-2e, 2e, 0), a normal leaning back towards -x.
  return normalized(Vec3(hl - hr, 2 * e, hd - hu));
}

float HeightMap::min_height() const {
  return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightMap::max_height() const {
  return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

MeshData HeightMap::to_mesh() const {
  MeshData m;
  const size_t n = static_cast<size_t>(columns) * rows;
  m.positions.reserve(n);
  m.normals.reserve(n);
  m.uvs.reserve(n);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const float x = c * cell_size, z = r * cell_size;
      m.positions.emplace_back(x, sample(c, r), z);
      m.normals.push_back(normal_at(x, z));
      m.uvs.emplace_back(columns > 1 ? c / float(columns - 1) : 0.0f,
                         rows > 1 ? r / float(rows - 1) : 0.0f);
    }
  }
  // Stops one short on both axes because a cell needs its next row and column. In a grid 3 columns
  // wide the first cell yields triangles 0, 3, 4 and 0, 4, 1.
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const uint32_t i00 = r * columns + c, i10 = i00 + 1;
      const uint32_t i01 = i00 + columns, i11 = i01 + 1;
      // Clockwise seen from above (+y) in a left-handed frame.
      m.indices.insert(m.indices.end(), {i00, i01, i11, i00, i11, i10});
    }
  }
  m.compute_bounds();
  return m;
}

std::shared_ptr<const HeightMap> HeightMap::load_asset(const std::string& full_path,
                                                       std::string& error) {
  std::ifstream in(full_path);
  if (!in) {
    error = "cannot read " + full_path;
    return nullptr;
  }
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = full_path + " is not valid JSON";
    return nullptr;
  }
  auto map = std::make_shared<HeightMap>();
  const float height_scale = j.value("height_scale", 1.0f);
  map->cell_size = j.value("cell_size", 1.0f);
  const std::string data = j.value("data", std::string());
  const auto png = std::filesystem::path(full_path).parent_path() / data;
  int w = 0, h = 0, channels = 0;
  // Refused from the header, before the samples are decoded into memory.
  if (stbi_info(png.c_str(), &w, &h, &channels) && (w > kMaxHeightSide || h > kMaxHeightSide)) {
    error = "height image " + png.string() + " is larger than " + std::to_string(kMaxHeightSide) +
            " samples a side";
    return nullptr;
  }
  stbi_us* pixels = stbi_load_16(png.c_str(), &w, &h, &channels, 1);
  if (!pixels) {
    error = "cannot read height image " + png.string();
    return nullptr;
  }
  map->columns = w;
  map->rows = h;
  map->heights.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < map->heights.size(); ++i)
    map->heights[i] = pixels[i] / 65535.0f * height_scale;
  stbi_image_free(pixels);
  if (j.contains("columns") && j["columns"] != w) {
    error = "height image width differs";
    return nullptr;
  }
  if (j.contains("rows") && j["rows"] != h) {
    error = "height image height differs";
    return nullptr;
  }
  if (map->columns < 2 || map->rows < 2 || map->cell_size <= 0) {
    error = full_path + ": a terrain needs at least 2 x 2 samples";
    return nullptr;
  }
  return map;
}

}  // namespace rt
