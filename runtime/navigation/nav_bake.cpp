// NavMesh::bake: Recast's pipeline run per tile on worker threads, the tiles then joined in Detour.

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "runtime/navigation/nav_mesh.h"
#include "runtime/navigation/nav_mesh_impl.h"

namespace rt {
namespace {

// Detour packs a salt, a tile index and a polygon index into each 32-bit reference. Spending 22
// bits on the last two leaves 10 for the salt, the fewest Detour accepts when a mesh is set up.
constexpr int kRefBits = 22;      // tile and polygon bits of a 32-bit polygon reference
constexpr int kMaxTileBits = 14;  // leaves at least 256 polygons per tile
// Six is also Detour's own limit per polygon (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses
// tiles built with more.
constexpr int kVertsPerPoly = 6;

// Recast objects must go back through their matching rcFree function, not delete. These deleters
// let unique_ptr do that on each early return of the tile build.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The grid of tiles over the geometry and the Recast settings shared by every tile.
struct TilePlan {
  rcConfig config{};
  float bmin[3];
  float bmax[3];
  int tiles_x = 0;
  int tiles_z = 0;
  float tile_metres = 0;
  // Bits that number the tiles; the rest of kRefBits numbers the polygons inside one tile, so more
  // tiles mean fewer polygons for each.
  int tile_bits = 0;

  int count() const { return tiles_x * tiles_z; }
};

// The smallest number of bits that can index `count` things: 1 gives 0, 9 gives 4, 16 gives 4.
int bits_for(int count) {
  int bits = 0;
  while ((1 << bits) < count)
    ++bits;
  return bits;
}

TilePlan plan_tiles(const NavGeometry& geometry, const NavBakeSettings& s) {
  TilePlan plan;
  rcConfig& c = plan.config;
  c.cs = s.cell_size;
  c.ch = s.cell_height;
  c.walkableSlopeAngle = s.max_slope_deg;
  // Metres become whole cells, rounded towards caution: height and radius up, climb down. With
  // cells 0.25 high, an agent 1.8 tall needs 8 cells of headroom, and a climb of 0.4 allows a step
  // of 1 cell.
  c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.max_climb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Areas are counted in cells of the ground grid, so 2 square metres at a cell size of 0.25 make
  // 32 cells. The merge area below is a plain cell count and covers less ground as cells shrink.
  c.minRegionArea = static_cast<int>(s.min_region_m2 / (c.cs * c.cs));
  c.mergeRegionArea = 400;
  c.maxVertsPerPoly = kVertsPerPoly;
  c.tileSize = std::max(16, s.tile_cells);
  // Erosion eats walkableRadius cells inwards from the edge of the voxel box. The border must be
  // wider than that, or the false edge would reach into the tile and leave a gap at the seam with
  // its neighbour.
  c.borderSize = c.walkableRadius + 3;
  c.detailSampleDist = s.detail_sample_cells * c.cs;
  c.detailSampleMaxError = s.detail_max_error_cells * c.ch;
  const Vec3 lo = geometry.bounds_min(), hi = geometry.bounds_max();
  plan.bmin[0] = lo.x, plan.bmin[1] = lo.y - c.ch, plan.bmin[2] = lo.z;
  plan.bmax[0] = hi.x, plan.bmax[1] = hi.y + s.agent_height, plan.bmax[2] = hi.z;
  int grid_w = 0, grid_h = 0;
  rcCalcGridSize(plan.bmin, plan.bmax, c.cs, &grid_w, &grid_h);
  // A level too wide for the tile references gets larger tiles.
  for (;;) {
    // Rounds up, so a partly covered strip still gets a tile: 130 cells in tiles of 64 make 3.
    plan.tiles_x = std::max(1, (grid_w + c.tileSize - 1) / c.tileSize);
    plan.tiles_z = std::max(1, (grid_h + c.tileSize - 1) / c.tileSize);
    plan.tile_bits = bits_for(plan.count());
    if (plan.tile_bits <= kMaxTileBits) break;
    // Doubling the side quarters the count, roughly. For 200 by 200 tiles, 40000 need 16 bits;
    // doubled once, 100 by 100 need 14 and the loop ends.
    c.tileSize *= 2;
  }
  // Must follow the loop, since tileSize may have grown. The border lies on both sides: 64 cells
  // with a border of 6 give a field 76 wide.
  c.width = c.height = c.tileSize + 2 * c.borderSize;
  plan.tile_metres = c.tileSize * c.cs;
  return plan;
}

// For each tile, the triangles whose footprint overlaps it (with its border).
std::vector<std::vector<int>> bin_triangles(const NavGeometry& geometry, const TilePlan& plan) {
  std::vector<std::vector<int>> bins(plan.count());
  const float border = plan.config.borderSize * plan.config.cs;
  const std::vector<float>& v = geometry.vertices();
  const std::vector<int>& idx = geometry.indices();
  // The clamp keeps footprints that the border pushes past the outer tiles inside the grid, so the
  // bin index stays valid.
  const auto tile_of = [&plan](float offset, int tiles) {
    return std::clamp(static_cast<int>(std::floor(offset / plan.tile_metres)), 0, tiles - 1);
  };
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* p = &v[3 * idx[t + k]];
      lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
      lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
    }
    // Uses the triangle's bounding rectangle, so a bin may hold triangles that miss the tile but
    // lacks none that touch it. With tiles of 12.8 m and a border of 1.2 m, a triangle spanning x
    // 12 to 12.5 from the origin widens to 10.8 to 13.7 and goes into tiles 0 and 1.
    const int x0 = tile_of(lo[0] - border - plan.bmin[0], plan.tiles_x);
    const int x1 = tile_of(hi[0] + border - plan.bmin[0], plan.tiles_x);
    const int z0 = tile_of(lo[1] - border - plan.bmin[2], plan.tiles_z);
    const int z1 = tile_of(hi[1] + border - plan.bmin[2], plan.tiles_z);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        auto& bin = bins[z * plan.tiles_x + x];
        bin.insert(bin.end(), {idx[t], idx[t + 1], idx[t + 2]});
      }
  }
  return bins;
}

// One tile's Detour data (owned by the caller), or null when the tile holds no walkable ground.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// The voxel box of tile (tx, tz), its border included.
rcConfig tile_config(const TilePlan& plan, int tx, int tz) {
  rcConfig c = plan.config;
  const float border = c.borderSize * c.cs;
  c.bmin[0] = plan.bmin[0] + tx * plan.tile_metres - border;
  // Every tile shares the same vertical range, so heights are quantised to the same levels and
  // meet at the seams.
  c.bmin[1] = plan.bmin[1];
  c.bmin[2] = plan.bmin[2] + tz * plan.tile_metres - border;
  c.bmax[0] = plan.bmin[0] + (tx + 1) * plan.tile_metres + border;
  c.bmax[1] = plan.bmax[1];
  c.bmax[2] = plan.bmin[2] + (tz + 1) * plan.tile_metres + border;
  return c;
}

std::unique_ptr<rcCompactHeightfield, CompactFree> voxelise(rcContext& ctx, const rcConfig& c,
                                                            const NavGeometry& geometry,
                                                            const std::vector<int>& tris) {
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    return nullptr;
  const int nt = static_cast<int>(tris.size() / 3);
  const float* verts = geometry.vertices().data();
  const int nv = geometry.vertex_count();
  // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones are
  // still rasterised, so walls block the ground they stand on.
  std::vector<unsigned char> areas(nt, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid,
                            c.walkableClimb))
    return nullptr;
  // This filter makes low obstacles such as kerbs walkable again, so it has to run before the
  // other two; run later, it could undo what the ledge filter removed.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
  std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact))
    return nullptr;
  return compact;
}

TileData make_detour_tile(const rcConfig& c, const rcPolyMesh& polys,
                          const rcPolyMeshDetail& detail, const NavBakeSettings& s, int tx,
                          int tz) {
  for (int i = 0; i < polys.npolys; ++i)
    polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;
  // These parameters only point into `polys` and `detail`. dtCreateNavMeshData copies what it
  // needs into one block, so both meshes may be freed once it returns.
  dtNavMeshCreateParams p{};
  p.verts = polys.verts;
  p.vertCount = polys.nverts;
  p.polys = polys.polys;
  p.polyAreas = polys.areas;
  p.polyFlags = polys.flags;
  p.polyCount = polys.npolys;
  p.nvp = polys.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  p.walkableHeight = s.agent_height;
  p.walkableRadius = s.agent_radius;
  p.walkableClimb = s.max_climb;
  p.tileX = tx;
  p.tileY = tz;
  rcVcopy(p.bmin, polys.bmin);
  rcVcopy(p.bmax, polys.bmax);
  // A voxel top lies up to one cell height above the ground it stands for, so the tile is lowered
  // by half a cell to centre that error on the ground. Recast also lifts the detail vertices by
  // one more cell than the polygon vertices; they are lowered by that too.
  const float drop = 0.5f * c.ch;
  p.bmin[1] -= drop;
  p.bmax[1] -= drop;
  // Polygon vertices are cell counts from bmin and moved with it above, but detail vertices are
  // world positions and must be shifted one by one. With cells 0.2 high, the polygons drop by 0.1
  // and the detail by 0.3.
  for (int i = 0; i < detail.nverts; ++i)
    detail.verts[3 * i + 1] -= drop + c.ch;
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  TileData tile;
  if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) return {};
  return tile;
}

TileData build_tile(const TilePlan& plan, const NavGeometry& geometry, const std::vector<int>& tris,
                    const NavBakeSettings& s, int tx, int tz) {
  if (tris.empty()) return {};
  // Each tile has its own context, with logging and timers off, so worker threads share none.
  rcContext ctx(false);
  const rcConfig c = tile_config(plan, tx, tz);
  auto compact = voxelise(ctx, c, geometry, tris);
  // The order matters: erosion shrinks the ground by the agent's radius so that its centre may
  // walk up to the mesh edge, the distance field measures what is left, and the regions grow from
  // that field.
  if (!compact || !rcErodeWalkableArea(&ctx, c.walkableRadius, *compact) ||
      !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea))
    return {};
  std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours) ||
      contours->nconts == 0)
    return {};
  std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
  // An empty mesh, or one with more vertices or polygons than the indices can hold, yields no
  // tile. With 4 tile bits the polygon limit is 262144; with 14 it is 256.
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polys) ||
      polys->npolys == 0 || polys->nverts >= 0xffff ||
      polys->npolys > (1 << (kRefBits - plan.tile_bits)))
    return {};
  std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, c.detailSampleDist,
                                        c.detailSampleMaxError, *detail))
    return {};
  return make_detour_tile(c, *polys, *detail, s, tx, tz);
}

// Builds every tile, spread over the machine's cores.
std::vector<TileData> build_tiles(const TilePlan& plan, const NavGeometry& geometry,
                                  const std::vector<std::vector<int>>& bins,
                                  const NavBakeSettings& s) {
  std::vector<TileData> tiles(plan.count());
  std::atomic<int> next{0};
  const auto work = [&] {
    // The atomic counter hands each index to exactly one thread, so tiles are written without a
    // lock. The index unfolds as in bin_triangles: with 3 tiles across, 7 is x 1, z 2.
    for (int i = next++; i < plan.count(); i = next++)
      tiles[i] = build_tile(plan, geometry, bins[i], s, i % plan.tiles_x, i / plan.tiles_x);
  };
  // One less than the threads wanted, because the calling thread works too. hardware_concurrency
  // may report 0, which counts as 1; a single tile starts no thread.
  const int workers =
      std::min<int>(plan.count(), std::max(1u, std::thread::hardware_concurrency())) - 1;
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i)
    threads.emplace_back(work);
  work();
  // The threads use this function's locals by reference, so they must all end before it returns.
  for (std::thread& t : threads)
    t.join();
  return tiles;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                       std::string& error) {
  if (geometry.empty()) {
    error = "no static geometry to walk on";
    return nullptr;
  }
  const TilePlan plan = plan_tiles(geometry, settings);
  dtNavMeshParams params{};
  // Origin and tile size must match those in tile_config, because Detour finds the tile under a
  // point from them.
  rcVcopy(params.orig, plan.bmin);
  params.tileWidth = params.tileHeight = plan.tile_metres;
  params.maxTiles = 1 << plan.tile_bits;
  params.maxPolys = 1 << (kRefBits - plan.tile_bits);
  auto impl = std::make_unique<Impl>();
  if (!impl->init(params, settings)) {
    error = "the walkable mesh cannot be set up";
    return nullptr;
  }
  const std::vector<TileData> tiles =
      build_tiles(plan, geometry, bin_triangles(geometry, plan), settings);
  int added = 0;
  // Tiles join the mesh here on one thread, after all are built. Those without data are skipped,
  // and the bake fails only if none could be added.
  for (const TileData& tile : tiles)
    if (tile.data && impl->add_tile(tile.data, tile.size)) ++added;
  if (added == 0) {
    error = "nothing in the scene is walkable";
    return nullptr;
  }
  return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace rt
