/*
 * Turns a collider's description and its object's scale into a Bullet shape, with a volume and the
 * local point the shape is centred on, and finds the point of a finished shape nearest to a given
 * one. build_shape picks the builder by kind. The scale goes into the shape's size, while the
 * anchor stays unscaled, because the object's transform scales it later. Meshes go through
 * MeshShapeCache, which owns one unscaled tree per mesh; the shapes built on a tree only borrow
 * it, so the cache's entry must outlive them.
 */
#include "runtime/physics/bullet/shapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "runtime/physics/bullet/convert.h"

namespace rt::physics_internal {

namespace {

// Floor for half extents, radii and mesh scale factors, so that a zero size or scale still gives a
// shape with some thickness.
constexpr float kMinExtent = 1e-4f;
// Bullet rounds box edges by the margin; keep it small against small boxes.
constexpr float kBoxMargin = 0.04f;

float max_abs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

BuiltShape build_box(const ColliderShape& d, Vec3 scale) {
  const Vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, Vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(to_bt(half));
  // The smallest half extent sets the margin for thin boxes: 0.1 gives 0.02, and from 0.2 up it
  // stays at 0.04. Bullet keeps the outer size when the margin changes.
  box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  BuiltShape out;
  out.volume = 8 * half.x * half.y * half.z;
  out.shape = std::move(box);
  out.anchor = d.center;
  return out;
}

BuiltShape build_sphere(const ColliderShape& d, Vec3 scale) {
  // A sphere stays round under uneven scale by taking the largest factor: (1, 2, -3) scales the
  // radius by 3.
  const float s = std::max(max_abs(scale.x, scale.y), std::fabs(scale.z));
  const float r = std::max(std::fabs(d.radius) * s, kMinExtent);
  BuiltShape out;
  out.shape = std::make_unique<btSphereShape>(r);
  out.volume = 4.0f / 3.0f * kPi * r * r * r;
  out.anchor = d.center;
  return out;
}

BuiltShape build_capsule(const ColliderShape& d, Vec3 scale) {
  const int axis = std::clamp(d.direction, 0, 2);
  const float along = std::fabs(scale[axis]);
  const float across = max_abs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(std::fabs(d.radius) * across, kMinExtent);
  // The described height includes both caps, while Bullet wants only the part between them: height
  // 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
  const float cylinder = std::max(std::fabs(d.height) * along - 2 * r, 0.0f);
  BuiltShape out;
  if (axis == 0) {
    out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  } else if (axis == 1) {
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  } else {
    out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  }
  out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
  out.anchor = d.center;
  return out;
}

// Bullet centres a height field on its bounds; the runtime's grid starts at the local origin. Its
// cells are split along the diagonal from sample (c, r) to (c + 1, r + 1), as the renderer and the
// walkable mesh split them, so that a shot meets the ground the player sees.
BuiltShape build_terrain(const ColliderShape& d, Vec3 scale) {
  BuiltShape out;
  const HeightMap* map = d.heightmap.get();
  if (!map || map->columns < 2 || map->rows < 2 ||
      map->heights.size() < static_cast<size_t>(map->columns) * map->rows) {
    // A grid without a single whole cell, or with too few samples, yields no shape.
    return out;
  }
  const float lo = map->min_height(), hi = map->max_height();
  // Bullet reads the samples in place rather than copying them, so the height map must outlive the
  // shape.
  auto field = std::make_unique<btHeightfieldTerrainShape>(map->columns, map->rows,
                                                           map->heights.data(), lo, hi, 1,
                                                           /*flipQuadEdges=*/true);
  const Vec3 s = glm::abs(scale);
  field->setLocalScaling(btVector3(map->cell_size * s.x, s.y, map->cell_size * s.z));
  field->buildAccelerator();
  // The middle height is part of the anchor because Bullet's heights are centred: samples from 10
  // to 30 give 20, which reaches_terrain adds back to compare with raw samples.
  out.anchor = Vec3(map->width() * 0.5f, (lo + hi) * 0.5f, map->depth() * 0.5f);
  out.volume = map->width() * s.x * map->depth() * s.z * std::max(hi - lo, 0.0f) * s.y;
  out.shape = std::move(field);
  return out;
}

BuiltShape build_mesh(const ColliderShape& d, Vec3 scale, MeshShapeCache& meshes) {
  BuiltShape out;
  btBvhTriangleMeshShape* tree = d.mesh ? meshes.get(d.mesh) : nullptr;
  if (!tree) return out;
  const Vec3 s = glm::max(glm::abs(scale), Vec3(kMinExtent));
  // The wrapper applies the scale over the shared tree, so colliders of different scales need no
  // tree of their own.
  out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree, to_bt(s));
  const Vec3 extent = (d.mesh->bounds_max - d.mesh->bounds_min) * s;
  out.volume = extent.x * extent.y * extent.z;
  return out;
}

Vec3 clamp_to_box(Vec3 local, Vec3 half) {
  return glm::clamp(local, -half, half);
}

// A point inside comes back unchanged, which also avoids dividing by a zero distance. With axis 1,
// radius 0.5 and half height 1, (3, 5, 0) clamps to (0, 1, 0) on the axis, lies 5 away from it and
// gives (0.3, 1.4, 0).
Vec3 closest_on_capsule(Vec3 local, float radius, float half_height, int axis) {
  Vec3 on_axis(0);
  on_axis[axis] = std::clamp(local[axis], -half_height, half_height);
  const Vec3 away = local - on_axis;
  const float d = length(away);
  return d <= radius ? local : on_axis + away * (radius / d);
}

}  // namespace

// The order of the members matters: they are destroyed from last to first, so the tree goes before
// the arrays it reads, and those before the mesh data they point into.
struct MeshShapeCache::Entry {
  std::shared_ptr<const MeshData> mesh;  // keeps the vertex and index arrays alive
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

MeshShapeCache::MeshShapeCache() = default;
MeshShapeCache::~MeshShapeCache() {
  clear();
}

// Keyed by the mesh's address, which cannot be reused while the entry holds the mesh. The pointer
// must not be null; a mesh without triangles or positions gives null and is not cached.
btBvhTriangleMeshShape* MeshShapeCache::get(const std::shared_ptr<const MeshData>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) return it->second->tree.get();
  const int triangles = static_cast<int>(mesh->indices.size() / 3);
  if (triangles == 0 || mesh->positions.empty()) return nullptr;
  auto e = std::make_unique<Entry>();
  e->mesh = mesh;
  btIndexedMesh part;
  part.m_numTriangles = triangles;
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  e->arrays = std::make_unique<btTriangleIndexVertexArray>();
  e->arrays->addIndexedMesh(part, PHY_INTEGER);
  e->tree = std::make_unique<btBvhTriangleMeshShape>(e->arrays.get(), true);
  btBvhTriangleMeshShape* tree = e->tree.get();
  entries_.emplace(mesh.get(), std::move(e));
  return tree;
}

// Pointers handed out by get dangle after this, so shapes built on them must be gone first.
void MeshShapeCache::clear() {
  entries_.clear();
}

BuiltShape build_shape(const ColliderShape& desc, Vec3 scale, MeshShapeCache& meshes) {
  switch (desc.kind) {
    case ColliderShape::Kind::kBox:
      return build_box(desc, scale);
    case ColliderShape::Kind::kSphere:
      return build_sphere(desc, scale);
    case ColliderShape::Kind::kCapsule:
      return build_capsule(desc, scale);
    case ColliderShape::Kind::kTerrain:
      return build_terrain(desc, scale);
    case ColliderShape::Kind::kMesh:
      return build_mesh(desc, scale, meshes);
  }
  return {};
}

// Works in the shape's own frame, where its size already includes the scale, so `world` only
// rotates and moves. A point inside a box, sphere or capsule is returned as it is, at distance
// zero.
Vec3 closest_point(const btCollisionShape& shape, const btTransform& world, Vec3 point) {
  const Vec3 local = to_rt(world.invXform(to_bt(point)));
  Vec3 nearest;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      nearest = clamp_to_box(
          local, to_rt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      const float d = length(local);
      nearest = d <= r ? local : local * (r / d);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      nearest = closest_on_capsule(local, capsule.getRadius(), capsule.getHalfHeight(),
                                   capsule.getUpAxis());
      break;
    }
    // Other shapes are approximated by their local bounds, so the result may lie off the actual
    // surface.
    default: {
      btVector3 lo, hi;
      shape.getAabb(btTransform::getIdentity(), lo, hi);
      nearest = glm::clamp(local, to_rt(lo), to_rt(hi));
      break;
    }
  }
  return to_rt(world * to_bt(nearest));
}

}  // namespace rt::physics_internal
