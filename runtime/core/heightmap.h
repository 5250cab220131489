#pragma once
// A terrain's heights on a regular grid: drawn by the renderer, collided with by the terrain
// collider, walked on by the navigation bake. One asset, so all three agree.

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/mesh_data.h"
#include "runtime/math/math.h"

namespace rt {

struct HeightMap {
  int columns = 0;             // samples along x
  int rows = 0;                // samples along z
  float cell_size = 1.0f;      // metres between samples
  std::vector<float> heights;  // metres, row-major: heights[row * columns + column]

  float width() const { return (columns - 1) * cell_size; }
  float depth() const { return (rows - 1) * cell_size; }
  float sample(int column, int row) const;
  // Bilinear height at local (x, z), clamped to the grid; the grid starts at local (0, 0). It
  // blends a cell's four corners, so on a rough cell it is off the drawn ground by a little: the
  // bots and spawners stand on it.
  float height_at(float x, float z) const;
  // The height of the ground as drawn and collided with at local (x, z), clamped to the grid: each
  // cell is two flat triangles split along the diagonal from sample (c, r) to (c + 1, r + 1), as
  // to_mesh(), the walkable mesh and the terrain collider split it. For what must lie on the snow.
  float surface_height_at(float x, float z) const;
  // The rise of that triangle per metre along local x and along local z.
  Vec2 surface_slope_at(float x, float z) const;
  Vec3 normal_at(float x, float z) const;
  float min_height() const;
  float max_height() const;
  // Two triangles per cell, in local coordinates, with normals and uvs over the whole terrain.
  MeshData to_mesh() const;

  // Height-map files: JSON {"columns": C, "rows": R, "cell_size": S, "height_scale": H,
  // "data": "heights.png"} where the PNG (16-bit or 8-bit grey, beside the JSON) holds the
  // heights as fractions of height_scale.
  static std::shared_ptr<const HeightMap> load_asset(const std::string& full_path,
                                                     std::string& error);
};

}  // namespace rt
