#include "runtime/physics/bullet/narrowphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/physics/bullet/backend.h"

namespace rt::physics_internal {

namespace {

// Room kept beyond the surface: contacts count from 0.01 m, and the bounds Bullet keeps already
// include its contact threshold and the shapes' margins.
constexpr float kSurfaceSlack = 0.1f;
// Bounds over more grid cells than this go to Bullet's own test unchecked.
constexpr float kMaxCells = 1024;

// Part of a height map's grid in continuous grid units (columns along u, rows along v).
struct GridRect {
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

struct HeightRange {
  float lowest = std::numeric_limits<float>::infinity();
  float highest = -std::numeric_limits<float>::infinity();
  void add(float h) {
    lowest = std::min(lowest, h);
    highest = std::max(highest, h);
  }
};

// Adds the heights of plane h(a, b) = h0 + a * da + b * db at the corners of a cell's part, where
// a and b run from 0 to 1 across the cell: a plane is highest and lowest at corners.
void add_plane(HeightRange& range, float h0, float da, float db, const GridRect& part) {
  for (const float a : {part.u0, part.u1})
    for (const float b : {part.v0, part.v1})
      range.add(h0 + a * da + b * db);
}

// The cells of the grid that `rect` overlaps: columns c0 to c1, rows r0 to r1.
struct CellRange {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
};

CellRange cells_under(const HeightMap& map, const GridRect& rect) {
  const int last_column = map.columns - 2, last_row = map.rows - 2;
  return CellRange{std::min(static_cast<int>(rect.u0), last_column),
                   std::min(static_cast<int>(rect.u1), last_column),
                   std::min(static_cast<int>(rect.v0), last_row),
                   std::min(static_cast<int>(rect.v1), last_row)};
}

// The lowest and highest samples at the corners of the cells: the surface over them lies within.
HeightRange sample_range(const HeightMap& map, const CellRange& cells) {
  HeightRange range;
  for (int r = cells.r0; r <= cells.r1 + 1; ++r) {
    const float* row = &map.heights[static_cast<size_t>(r) * map.columns];
    for (int c = cells.c0; c <= cells.c1 + 1; ++c)
      range.add(row[c]);
  }
  return range;
}

// The lowest and highest points of the surface over `rect` itself. Each cell is two triangles
// split along the diagonal from sample (c, r) to (c + 1, r + 1) (shapes.cpp); each triangle's
// plane, taken over the whole part of the cell inside `rect`, bounds it.
HeightRange surface_range(const HeightMap& map, const GridRect& rect, const CellRange& cells) {
  HeightRange range;
  for (int r = cells.r0; r <= cells.r1; ++r) {
    const float* low = &map.heights[static_cast<size_t>(r) * map.columns];
    const float* high = low + map.columns;
    for (int c = cells.c0; c <= cells.c1; ++c) {
      const float h00 = low[c], h10 = low[c + 1], h01 = high[c], h11 = high[c + 1];
      GridRect part;
      part.u0 = std::clamp(rect.u0 - c, 0.0f, 1.0f);
      part.u1 = std::clamp(rect.u1 - c, 0.0f, 1.0f);
      part.v0 = std::clamp(rect.v0 - r, 0.0f, 1.0f);
      part.v1 = std::clamp(rect.v1 - r, 0.0f, 1.0f);
      add_plane(range, h00, h10 - h00, h11 - h10, part);  // (c, r), (c + 1, r), (c + 1, r + 1)
      add_plane(range, h00, h11 - h01, h01 - h00, part);  // (c, r), (c, r + 1), (c + 1, r + 1)
    }
  }
  return range;
}

// Whether the heights from `bottom` to `top` (in the map's unscaled units) meet `range`.
bool meets(const HeightRange& range, float bottom, float top) {
  return bottom <= range.highest && top >= range.lowest;
}

// A collider without a body that moves (a kinematic collision object of the backend's).
bool is_moving_collider(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && o.isKinematicObject();
}

bool is_dynamic_body(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_RIGID_BODY && !o.isStaticOrKinematicObject();
}

// Bullet wakes a sleeping body that an awake kinematic object with contact response is paired
// with; the backend's moving colliders sleep, so this does it for them.
void wake_what_moving_colliders_meet(const btBroadphasePair& pair) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  for (int side = 0; side < 2; ++side, std::swap(a, b)) {
    if (!is_moving_collider(*a) || !a->hasContactResponse()) continue;
    if (!is_dynamic_body(*b) || b->isActive()) continue;
    const btBroadphaseProxy& pa = *a->getBroadphaseHandle();
    const btBroadphaseProxy& pb = *b->getBroadphaseHandle();
    if (TestAabbAgainstAabb2(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax)) b->activate();
  }
}

bool is_standalone_terrain(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT &&
         o.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// The solver needs every pair with a dynamic body, whatever the narrow phase finds.
bool has_dynamic_body(const btCollisionObject& a, const btCollisionObject& b) {
  return !a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject();
}

// Whether a contact of the collision object would reach a collision hook.
bool heard(const btCollisionObject& o) {
  if (o.getInternalType() == btCollisionObject::CO_RIGID_BODY)
    return static_cast<const BodyProxy*>(o.getUserPointer())->heard;
  return static_cast<const ColliderProxy*>(o.getUserPointer())->heard;
}

bool may_touch(const btBroadphasePair& pair) {
  const btBroadphaseProxy& pa = *pair.m_pProxy0;
  const btBroadphaseProxy& pb = *pair.m_pProxy1;
  const auto& a = *static_cast<const btCollisionObject*>(pa.m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pb.m_clientObject);
  if (has_dynamic_body(a, b)) return true;
  // Without a dynamic body a contact only matters to the hooks it would be reported to.
  if (!heard(a) && !heard(b)) return false;
  if (!TestAabbAgainstAabb2(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax)) return false;
  if (is_standalone_terrain(a)) {
    return reaches_terrain(*static_cast<const ColliderProxy*>(a.getUserPointer()),
                           a.getWorldTransform(), pb.m_aabbMin, pb.m_aabbMax);
  }
  if (is_standalone_terrain(b)) {
    return reaches_terrain(*static_cast<const ColliderProxy*>(b.getUserPointer()),
                           b.getWorldTransform(), pa.m_aabbMin, pa.m_aabbMax);
  }
  return true;
}

// Forgets the pair's narrow-phase state and its contact points, as Bullet does for a pair whose
// bounds part; the next test that may touch starts afresh.
void forget(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
  if (!pair.m_algorithm) return;
  pair.m_algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
  pair.m_algorithm = nullptr;
}

}  // namespace

void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info) {
  if (!may_touch(pair)) {
    forget(pair, dispatcher);
    return;
  }
  wake_what_moving_colliders_meet(pair);
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!is_moving_collider(*a) && !is_moving_collider(*b))
    return btCollisionDispatcher::needsCollision(a, b);
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

bool reaches_terrain(const ColliderProxy& terrain, const btTransform& world, const btVector3& lo,
                     const btVector3& hi) {
  const HeightMap* map = terrain.desc.heightmap.get();
  const Vec3 s = glm::abs(terrain.scale);
  const float step_u = map ? map->cell_size * s.x : 0;
  const float step_v = map ? map->cell_size * s.z : 0;
  if (!(step_u > 0) || !(step_v > 0) || !(s.y > 0)) return true;
  // The bounds in the terrain's frame, whose origin Bullet puts at the middle of the grid.
  const btVector3 centre = world.invXform((lo + hi) * 0.5f);
  const btVector3 half = world.getBasis().transpose().absolute() * ((hi - lo) * 0.5f);
  const float mid_u = 0.5f * static_cast<float>(map->columns - 1);
  const float mid_v = 0.5f * static_cast<float>(map->rows - 1);
  GridRect rect;
  rect.u0 = std::max((centre.x() - half.x()) / step_u + mid_u, 0.0f);
  rect.u1 = std::min((centre.x() + half.x()) / step_u + mid_u, 2 * mid_u);
  rect.v0 = std::max((centre.z() - half.z()) / step_v + mid_v, 0.0f);
  rect.v1 = std::min((centre.z() + half.z()) / step_v + mid_v, 2 * mid_v);
  if (!(rect.u0 <= rect.u1) || !(rect.v0 <= rect.v1)) return false;  // off the grid
  if ((rect.u1 - rect.u0 + 1) * (rect.v1 - rect.v0 + 1) > kMaxCells) return true;
  // The bounds' heights in the map's own units, with the slack.
  const float mid_height = terrain.shape.anchor.y;
  const float bottom = (centre.y() - half.y() - kSurfaceSlack) / s.y + mid_height;
  const float top = (centre.y() + half.y() + kSurfaceSlack) / s.y + mid_height;
  // The cells' samples settle most bounds; the triangles themselves the ones near the surface.
  const CellRange cells = cells_under(*map, rect);
  if (!meets(sample_range(*map, cells), bottom, top)) return false;
  return meets(surface_range(*map, rect, cells), bottom, top);
}

}  // namespace rt::physics_internal
