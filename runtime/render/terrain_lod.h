#pragma once
// Terrain squares of less detail far away. A height map is cut into squares of 16 cells; level L
// of a square takes every 2^L-th sample, so all levels share the full map's vertices. A square is
// drawn at the coarsest level whose height error spans at most two pixels on screen. Where
// a coarse square meets a finer one, its border takes the finer one's samples, so the two meet
// edge to edge and the ground never cracks. No GL here: the renderer's terrain cache uploads
// what this lays out.

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/core/heightmap.h"
#include "runtime/math/math.h"

namespace rt {

struct CameraView;

struct TerrainSquare {
  static constexpr int kMaxLevels = 4;  // steps of 1, 2, 4 and 8 samples
  int column = 0, row = 0;              // its first cell
  int cells_x = 0, cells_z = 0;
  int levels = 1;  // levels [0, levels) fit its cells (a ragged square at the map's edge: fewer)
  // Metres the full map's samples leave level L's surface, at most (never less than level L-1's).
  std::array<float, kMaxLevels> error{};
  Vec3 centre{0};  // terrain-local bounds
  float radius = 0;

  // The coarsest level whose error is at most `metres`.
  int level_within(float metres) const;
};

class TerrainLod {
 public:
  static constexpr int kSquareCells = 16;

  explicit TerrainLod(const HeightMap& map);
  const std::vector<TerrainSquare>& squares() const { return squares_; }
  int squares_x() const { return squares_x_; }
  int squares_z() const { return squares_z_; }

  // Appends the triangles of the squares with `drawn` set, each at its level, stitched to its
  // neighbours' levels (drawn or not). Indices are samples as HeightMap::to_mesh numbers them;
  // triangles run clockwise seen from above, as there.
  void append_triangles(const std::vector<int8_t>& levels, const std::vector<bool>& drawn,
                        std::vector<uint32_t>& out) const;

 private:
  struct Point {
    int column, row;
    int along;  // position along the edge being zipped
  };
  void append_square(const TerrainSquare& s, int level, const std::array<int, 4>& edge_steps,
                     std::vector<uint32_t>& out) const;
  void zip(const std::vector<Point>& outer, const std::vector<Point>& inner,
           std::vector<uint32_t>& out) const;
  void triangle(int c0, int r0, int c1, int r1, int c2, int r2, std::vector<uint32_t>& out) const;
  uint32_t sample(int column, int row) const {
    return static_cast<uint32_t>(row * columns_ + column);
  }

  int columns_ = 0, rows_ = 0;
  int squares_x_ = 0, squares_z_ = 0;
  std::vector<TerrainSquare> squares_;  // row by row
};

// How a view draws a terrain: each square's level (by its error on screen, and no cell wider
// than `max_cell_pixels` there) and whether the view sees it. Without a pixel size every square
// is drawn in full. `model` is the terrain's local-to-world matrix.
struct TerrainChoice {
  std::vector<int8_t> levels;
  std::vector<bool> drawn;
  bool operator==(const TerrainChoice&) const = default;
};
void choose_terrain_levels(const TerrainLod& lod, const HeightMap& map, const CameraView& view,
                           const Mat4& model, TerrainChoice& out, float max_error_pixels = 2,
                           float max_cell_pixels = 40);

}  // namespace rt
