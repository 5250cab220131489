// Every sync asks each collider whether the shape it was built from still holds; an answer of
// "yes" after a field changed would leave the old shape in the world.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/physics/colliders.h"

namespace {

using rt::Vec3;

// One row of the table: a way to make a fresh collider and a change to a single field of it.
struct ShapeEdit {
  std::string name;
  std::function<std::unique_ptr<rt::Collider>()> make;
  std::function<void(rt::Collider&)> edit;
};

template <class T>
std::function<std::unique_ptr<rt::Collider>()> maker() {
  return [] { return std::make_unique<T>(); };
}

template <class T>
std::function<void(rt::Collider&)> edit(std::function<void(T&)> f) {
  // The cast is unchecked, so a row must name the same collider type in maker and edit.
  return [f](rt::Collider& c) { f(static_cast<T&>(c)); };
}

std::shared_ptr<const rt::HeightMap> flat_map() {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = 2;
  map->rows = 2;
  // One height per sample, 2 * 2 = 4, for a map of a single cell.
  map->heights.assign(4, 0.0f);
  return map;
}

std::shared_ptr<const rt::MeshData> one_triangle() {
  auto mesh = std::make_shared<rt::MeshData>();
  mesh->positions = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)};
  mesh->indices = {0, 1, 2};
  return mesh;
}

TEST(ColliderShape, EveryFieldThatShapesTheColliderCountsAsAChange) {
  // Each edit must set a value that differs from the field's default; otherwise the shape would
  // rightly still hold and the row would fail. A new field that affects a shape needs a row here.
  const ShapeEdit edits[] = {
      {"box centre", maker<rt::BoxCollider>(),
       edit<rt::BoxCollider>([](auto& c) { c.center.z = 0.5f; })},
      {"box size", maker<rt::BoxCollider>(), edit<rt::BoxCollider>([](auto& c) { c.size.y = 2; })},
      {"sphere centre", maker<rt::SphereCollider>(),
       edit<rt::SphereCollider>([](auto& c) { c.center.x = -1; })},
      {"sphere radius", maker<rt::SphereCollider>(),
       edit<rt::SphereCollider>([](auto& c) { c.radius = 0.25f; })},
      {"capsule centre", maker<rt::CapsuleCollider>(),
       edit<rt::CapsuleCollider>([](auto& c) { c.center.y = 1; })},
      {"capsule radius", maker<rt::CapsuleCollider>(),
       edit<rt::CapsuleCollider>([](auto& c) { c.radius = 0.3f; })},
      {"capsule height", maker<rt::CapsuleCollider>(),
       edit<rt::CapsuleCollider>([](auto& c) { c.height = 3; })},
      {"capsule direction", maker<rt::CapsuleCollider>(),
       edit<rt::CapsuleCollider>([](auto& c) { c.direction = 2; })},
      {"terrain height map", maker<rt::TerrainCollider>(), edit<rt::TerrainCollider>([](auto& c) {
         c.heightmap = rt::AssetRef<rt::HeightMap>::wrap(flat_map());
       })},
      {"mesh", maker<rt::MeshCollider>(), edit<rt::MeshCollider>([](auto& c) {
         c.mesh = rt::AssetRef<rt::MeshData>::wrap(one_triangle());
       })},
  };
  for (const ShapeEdit& e : edits) {
    SCOPED_TRACE(e.name);
    const std::unique_ptr<rt::Collider> collider = e.make();
    // Taken before the edit, so for the terrain and mesh rows it describes a collider that has not
    // yet been given its asset.
    const rt::ColliderShape before = collider->shape();
    // An untouched collider must say yes, or every sync would rebuild it.
    EXPECT_TRUE(collider->has_shape(before));
    e.edit(*collider);
    EXPECT_FALSE(collider->has_shape(before));
    // A shape taken after the edit must match again, which shows that the new value is recorded
    // and the collider settles after one rebuild.
    EXPECT_TRUE(collider->has_shape(collider->shape()));
  }
}

}  // namespace
