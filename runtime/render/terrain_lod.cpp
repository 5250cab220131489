/*
 * Splits a height map into squares, measures how far each coarser level strays from the full
 * heights, and builds index lists that mix levels without cracks. The constructor does the
 * measuring; choose_terrain_levels then picks a level and a visibility for each square from a
 * camera, and append_triangles turns those two lists into triangles. The lists and the squares
 * share one order, row by row, so an index means the same square throughout. Neighbours of
 * different levels meet on the finer one's samples along their common edge.
 */
#include "runtime/render/terrain_lod.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/frame_plan.h"

namespace rt {
namespace {

// The height of level `step`'s surface over the square at one of its samples: the coarse cell's
// two triangles, split along the same diagonal as the full map's cells.
float coarse_height(const HeightMap& map, const TerrainSquare& s, int step, int column, int row) {
  const int lc = column - s.column, lr = row - s.row;
  // The far edge belongs to the last coarse cell, not to one beyond it: with 16 cells and step 4,
  // column 16 gives 4, is held to 3, and u becomes (16 - 12) / 4 = 1.
  const int cc = std::min(lc / step, s.cells_x / step - 1);
  const int cr = std::min(lr / step, s.cells_z / step - 1);
  const float u = static_cast<float>(lc - cc * step) / step;
  const float v = static_cast<float>(lr - cr * step) / step;
  const int c0 = s.column + cc * step, r0 = s.row + cr * step;
  const float h00 = map.sample(c0, r0), h10 = map.sample(c0 + step, r0);
  const float h01 = map.sample(c0, r0 + step), h11 = map.sample(c0 + step, r0 + step);
  // The diagonal runs from h00 to h11; this half holds h01, the other h10, and both give the same
  // height on the diagonal.
  if (u <= v) return h00 + (h01 - h00) * v + (h11 - h01) * u;
  return h00 + (h10 - h00) * u + (h11 - h10) * v;
}

// Coarse edges run along the edges and diagonals of full cells, so the gap between the two
// surfaces is greatest at a sample and checking the samples is enough.
float level_error(const HeightMap& map, const TerrainSquare& s, int step) {
  float worst = 0;
  for (int r = s.row; r <= s.row + s.cells_z; ++r)
    for (int c = s.column; c <= s.column + s.cells_x; ++c)
      worst = std::max(worst, std::fabs(map.sample(c, r) - coarse_height(map, s, step, c, r)));
  return worst;
}

// Levels whose step divides the square's cells with at least two coarse cells a side (so a
// coarse square keeps an inner corner for its border to fan from).
int levels_fitting(int cells_x, int cells_z) {
  // Level 0 fits any square. A leftover square 5 cells wide has nothing more, since 5 is not
  // divisible by 2.
  int levels = 1;
  while (levels < TerrainSquare::kMaxLevels) {
    const int step = 1 << levels;
    if (cells_x % step || cells_z % step || cells_x < 2 * step || cells_z < 2 * step) break;
    ++levels;
  }
  return levels;
}

TerrainSquare make_square(const HeightMap& map, int column, int row, int cells_x, int cells_z) {
  TerrainSquare s;
  s.column = column;
  s.row = row;
  s.cells_x = cells_x;
  s.cells_z = cells_z;
  s.levels = levels_fitting(cells_x, cells_z);
  float lo = 1e30f, hi = -1e30f;
  for (int r = row; r <= row + cells_z; ++r)
    for (int c = column; c <= column + cells_x; ++c) {
      lo = std::min(lo, map.sample(c, r));
      hi = std::max(hi, map.sample(c, r));
    }
  const Vec3 a(column * map.cell_size, lo, row * map.cell_size);
  const Vec3 b((column + cells_x) * map.cell_size, hi, (row + cells_z) * map.cell_size);
  // The sphere goes around the box of the square's lowest and highest samples, in the map's own
  // space; choose_terrain_levels moves it to the world.
  s.centre = (a + b) * 0.5f;
  s.radius = glm::length(b - a) * 0.5f;
  for (int level = 1; level < TerrainSquare::kMaxLevels; ++level) {
    const float e = level < s.levels ? level_error(map, s, 1 << level) : 1e30f;
    // A coarser level can happen to fit better than a finer one. The running maximum keeps errors
    // from falling as levels rise, so a search may stop at the first level that is too far off.
    s.error[level] = std::max(e, s.error[level - 1]);
  }
  return s;
}

// Under uneven scaling the largest axis counts, so radii and errors are rather over- than
// underestimated.
float max_axis_scale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

TerrainLod::TerrainLod(const HeightMap& map) : columns_(map.columns), rows_(map.rows) {
  constexpr int n = kSquareCells;
  // A map with fewer than two samples along a side has no cells there, and so no squares.
  const int cells_x = std::max(map.columns - 1, 0), cells_z = std::max(map.rows - 1, 0);
  // Rounded up: cells left over at the far edges get a smaller square of their own.
  squares_x_ = (cells_x + n - 1) / n;
  squares_z_ = (cells_z + n - 1) / n;
  for (int r = 0; r < cells_z; r += n)
    for (int c = 0; c < cells_x; c += n)
      squares_.push_back(
          make_square(map, c, r, std::min(n, cells_x - c), std::min(n, cells_z - r)));
}

// Gives the coarsest level that strays by at most `metres`, or level 0 when none does. With errors
// 0, 0.2 and 0.6, a limit of 0.5 gives level 1.
int TerrainSquare::level_within(float metres) const {
  int level = 0;
  while (level + 1 < levels && error[level + 1] <= metres)
    ++level;
  return level;
}

void TerrainLod::triangle(int c0, int r0, int c1, int r1, int c2, int r2,
                          std::vector<uint32_t>& out) const {
  // Clockwise seen from above, as the full map's cells: negative in (column, row).
  const int turn = (c1 - c0) * (r2 - r0) - (r1 - r0) * (c2 - c0);
  if (turn == 0) return;
  // Swapping two corners reverses the turn, so callers may pass corners in either order: (0,0),
  // (1,0), (0,1) turns by +1 and is stored as (0,0), (0,1), (1,0).
  if (turn > 0) {
    std::swap(c1, c2);
    std::swap(r1, r2);
  }
  out.insert(out.end(), {sample(c0, r0), sample(c1, r1), sample(c2, r2)});
}

void TerrainLod::zip(const std::vector<Point>& outer, const std::vector<Point>& inner,
                     std::vector<uint32_t>& out) const {
  // A strip between the square's edge and the line one coarse cell in: each step goes along
  // whichever line's next segment is centred further back, so the fans stay balanced.
  size_t i = 0, j = 0;
  while (i + 1 < outer.size() || j + 1 < inner.size()) {
    // The sum of a segment's ends is twice its middle, enough for comparing. Outer 0 to 2 (sum 2)
    // goes before inner 2 to 4 (sum 6); on a tie the inner line moves. Once one line has run out,
    // the other takes all remaining steps.
    const bool outer_next =
        j + 1 >= inner.size() || (i + 1 < outer.size() && outer[i].along + outer[i + 1].along <
                                                              inner[j].along + inner[j + 1].along);
    if (outer_next) {
      triangle(outer[i].column, outer[i].row, outer[i + 1].column, outer[i + 1].row,
               inner[j].column, inner[j].row, out);
      ++i;
    } else {
      triangle(outer[i].column, outer[i].row, inner[j + 1].column, inner[j + 1].row,
               inner[j].column, inner[j].row, out);
      ++j;
    }
  }
}

void TerrainLod::append_square(const TerrainSquare& s, int level,
                               const std::array<int, 4>& edge_steps,
                               std::vector<uint32_t>& out) const {
  // The edge steps do not matter here: level 0 already uses every sample, and a coarser neighbour
  // refines its own border to match.
  if (level == 0) {
    for (int r = s.row; r < s.row + s.cells_z; ++r)
      for (int c = s.column; c < s.column + s.cells_x; ++c) {
        const uint32_t i00 = sample(c, r), i10 = i00 + 1;
        const uint32_t i01 = sample(c, r + 1), i11 = i01 + 1;
        out.insert(out.end(), {i00, i01, i11, i00, i11, i10});
      }
    return;
  }
  const int step = 1 << level;
  const int c0 = s.column, r0 = s.row, c1 = s.column + s.cells_x, r1 = s.row + s.cells_z;
  // Leaves a ring one coarse cell wide for the border. With 16 cells and step 4 the inner cells
  // span 4 to 12; with only two coarse cells a side there are none.
  for (int r = r0 + step; r + step <= r1 - step; r += step)
    for (int c = c0 + step; c + step <= c1 - step; c += step) {
      triangle(c, r, c, r + step, c + step, r + step, out);
      triangle(c, r, c + step, r + step, c + step, r, out);
    }
  // The border: south, north, west and east, each zipped to the inner line at this level.
  std::vector<Point> outer, inner;
  for (int e = 0; e < 4; ++e) {
    outer.clear();
    inner.clear();
    const bool along_x = e < 2;
    const int from = along_x ? c0 : r0, to = along_x ? c1 : r1;
    // The order of edges here must match that of the steps append_triangles passes in.
    const int edge = e == 0 ? r0 : e == 1 ? r1 : e == 2 ? c0 : c1;
    const int in = e == 0 || e == 2 ? edge + step : edge - step;
    // An edge step is a power of two no larger than `step`, so it divides the side and the last
    // point falls exactly on the corner.
    for (int a = from; a <= to; a += edge_steps[e])
      outer.push_back(along_x ? Point{a, edge, a} : Point{edge, a, a});
    // With two coarse cells a side this is a single point, to which the whole edge fans. It must
    // not be empty, as zip reads its first point unchecked; levels_fitting sees to that.
    for (int a = from + step; a <= to - step; a += step)
      inner.push_back(along_x ? Point{a, in, a} : Point{in, a, a});
    zip(outer, inner, out);
  }
}

void TerrainLod::append_triangles(const std::vector<int8_t>& levels, const std::vector<bool>& drawn,
                                  std::vector<uint32_t>& out) const {
  auto level_of = [&](int sx, int sz) {
    const size_t i = static_cast<size_t>(sz) * squares_x_ + sx;
    // Held to the levels the square has. A neighbour is looked up through the same clamp, so both
    // sides of a border reckon with the same level.
    return std::clamp(static_cast<int>(levels[i]), 0, squares_[i].levels - 1);
  };
  for (int sz = 0; sz < squares_z_; ++sz)
    for (int sx = 0; sx < squares_x_; ++sx) {
      const size_t i = static_cast<size_t>(sz) * squares_x_ + sx;
      if (!drawn[i]) continue;
      const int level = level_of(sx, sz);
      const int step = 1 << level;
      // A border takes the finer step of the two squares that share it.
      auto edge_step = [&](int nx, int nz) {
        if (nx < 0 || nz < 0 || nx >= squares_x_ || nz >= squares_z_) return step;
        // A level 3 square beside a level 1 square uses min(8, 2) = 2 on that edge, and so does
        // its neighbour; both then pass through the same samples.
        return std::min(step, 1 << level_of(nx, nz));
      };
      const std::array<int, 4> steps = {edge_step(sx, sz - 1), edge_step(sx, sz + 1),
                                        edge_step(sx - 1, sz), edge_step(sx + 1, sz)};
      append_square(squares_[i], level, steps, out);
    }
}

void choose_terrain_levels(const TerrainLod& lod, const HeightMap& map, const CameraView& view,
                           const Mat4& model, TerrainChoice& out, float max_error_pixels,
                           float max_cell_pixels) {
  const std::vector<TerrainSquare>& squares = lod.squares();
  out.levels.assign(squares.size(), 0);
  out.drawn.assign(squares.size(), false);
  const float scale = max_axis_scale(model);
  for (size_t i = 0; i < squares.size(); ++i) {
    const TerrainSquare& s = squares[i];
    const Vec3 centre = Vec3(model * Vec4(s.centre, 1));
    const float radius = s.radius * scale;
    out.drawn[i] = view.sees_sphere(centre, radius);
    // Without a perspective distance to judge by, the square keeps level 0, full detail; its
    // visibility is already set.
    if (view.pixels_per_metre <= 0 || view.orthographic) continue;
    // Pixels a metre spans at the square's nearest point (a metre away at the least).
    const float distance = std::max(glm::length(centre - view.position) - radius, 1.0f);
    const float pixels = view.pixels_per_metre * scale / distance;
    // Searches from the coarsest level down; level 0 is taken whatever its cells span. At 5 pixels
    // a metre, level 3 with 1 m cells has cells of 8 * 5 = 40 pixels; a limit of 30 refuses it,
    // and level 2 with 20 passes if its error does too.
    int level = s.levels - 1;
    while (level > 0 && (s.error[level] * pixels > max_error_pixels ||
                         (1 << level) * map.cell_size * pixels > max_cell_pixels))
      --level;
    out.levels[i] = static_cast<int8_t>(level);
  }
}

}  // namespace rt
