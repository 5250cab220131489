// Ray casts and sphere overlaps: what they hit, which object they report, masks and reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/physics/character_controller.h"
#include "tests/runtime/physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using rt::Vec3;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Lanes along +z, 5 m apart, each holding one situation for rays cast from z = 0.
class Rays : public PhysicsTest {
 protected:
  void SetUp() override {
    // x = 0: a collider on a child of a kinematic body.
    rt::Object* body_root = make("Body", Vec3(0, 0, 12));
    body(body_root, true);
    box(make("Panel", Vec3(0, 0, -2), body_root), Vec3(1));
    // x = 5: a collider on a child of an object without a body.
    rt::Object* deer = make("Deer", Vec3(5, 0, 10));
    sphere(make("Head", Vec3(0), deer), 0.5f);
    // x = 10: a box on layer 8.
    wall("Marked", Vec3(10, 0, 10), Vec3(1))->set_layer(8);
    // x = 15: an "Ignore Raycast" box in front of an ordinary one.
    wall("Ignored", Vec3(15, 0, 10), Vec3(1))->set_layer(rt::kIgnoreRaycastLayer);
    wall("Behind", Vec3(15, 0, 20), Vec3(1));
    // x = 20: a box 9.5 m away.
    wall("Far", Vec3(20, 0, 10), Vec3(1));
    // x = 25: a trigger in front of a box.
    wall("Zone", Vec3(25, 0, 10), Vec3(1))->get_component<rt::BoxCollider>()->is_trigger = true;
    wall("Back", Vec3(25, 0, 20), Vec3(1));
    // x = 30: a body whose front part is on "Ignore Raycast" and whose rear part is not.
    rt::Object* cart = make("Cart", Vec3(30, 0, 10));
    body(cart, true);
    box(make("Shield", Vec3(0), cart), Vec3(1))->object().set_layer(rt::kIgnoreRaycastLayer);
    box(make("Hull", Vec3(0, 0, 5), cart), Vec3(1));
    // x = 35: a unit-box mesh scaled to 2 m.
    rt::Object* rock = make("Rock", Vec3(35, 0, 10));
    rock->transform().set_local_scale(Vec3(2));
    rock->add_component<rt::MeshCollider>()->mesh =
        rt::AssetRef<rt::MeshData>::wrap(rt::primitive_mesh(rt::PrimitiveShape::kBox));
    // x = 40: a capsule 4 m long lying along z.
    auto* log = make("Log", Vec3(40, 0, 10))->add_component<rt::CapsuleCollider>();
    log->height = 4;
    log->direction = 2;
    // x = 45: a unit box stretched to 3 m along z by its object's scale.
    wall("Long", Vec3(45, 0, 10), Vec3(1))->transform().set_local_scale(Vec3(1, 1, 3));
  }
};

struct RayCase {
  const char* name;
  float lane_x;
  float max_distance;
  uint32_t mask;
  const char* object;    // the object reported, null for a miss
  const char* collider;  // the object of the collider hit
  bool has_body;
  float distance;
};

TEST_F(Rays, ReportTheNearestHitOnTheRightObject) {
  const uint32_t all = rt::kAllLayers, deflt = rt::kDefaultRaycastLayers;
  const RayCase cases[] = {
      {"child of a body reports the body", 0, kInf, deflt, "Body", "Panel", true, 9.5f},
      {"child without a body reports itself", 5, kInf, deflt, "Head", "Head", false, 9.5f},
      {"mask with the layer", 10, kInf, rt::layer_bit(8), "Marked", "Marked", false, 9.5f},
      {"mask without the layer", 10, kInf, ~rt::layer_bit(8), nullptr, nullptr, false, 0},
      {"default mask skips layer 2", 15, kInf, deflt, "Behind", "Behind", false, 19.5f},
      {"all layers include layer 2", 15, kInf, all, "Ignored", "Ignored", false, 9.5f},
      {"short of max distance", 20, 9.0f, deflt, nullptr, nullptr, false, 0},
      {"within max distance", 20, 10.0f, deflt, "Far", "Far", false, 9.5f},
      {"triggers are not hit", 25, kInf, all, "Back", "Back", false, 19.5f},
      {"masked part of a body is passed", 30, kInf, deflt, "Cart", "Hull", true, 14.5f},
      {"unmasked part of a body is hit", 30, kInf, all, "Cart", "Shield", true, 9.5f},
      {"scaled triangle mesh", 35, kInf, deflt, "Rock", "Rock", false, 9.0f},
      {"capsule along its axis", 40, kInf, deflt, "Log", "Log", false, 8.0f},
      {"box stretched by its object", 45, kInf, deflt, "Long", "Long", false, 8.5f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = rt::raycast(Vec3(c.lane_x, 0, 0), Vec3(0, 0, 1), c.max_distance, c.mask);
    if (!c.object) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.object);
    EXPECT_EQ(hit->collider->object().name(), c.collider);
    EXPECT_EQ(hit->rigidbody != nullptr, c.has_body);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(Rays, FollowEditsMadeByCode) {
  rt::Object* far = scene_object("Far");
  far->transform().set_position(Vec3(20, 0, 6));
  world().sync_transforms();
  EXPECT_NEAR(rt::raycast(Vec3(20, 0, 0), Vec3(0, 0, 1))->distance, 5.5f, 1e-3f);

  far->get_component<rt::BoxCollider>()->size = Vec3(3);
  frames(1);
  EXPECT_NEAR(rt::raycast(Vec3(20, 0, 0), Vec3(0, 0, 1))->distance, 4.5f, 1e-3f);

  far->set_layer(rt::kIgnoreRaycastLayer);
  frames(1);
  EXPECT_FALSE(rt::raycast(Vec3(20, 0, 0), Vec3(0, 0, 1)).has_value());
}

TEST_F(Rays, AChildBelongsToItsBodyOnlyWhileTheBodyIsEnabled) {
  rt::RigidBody* rb = scene_object("Body")->get_component<rt::RigidBody>();
  for (bool enabled : {false, true, false, true}) {
    rb->set_enabled(enabled);
    const auto hit = rt::raycast(Vec3(0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), enabled ? "Body" : "Panel");
    EXPECT_EQ(hit->collider->attached_rigidbody(), enabled ? rb : nullptr);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  }
  scene_object("Body/Panel")->set_active(false);
  EXPECT_FALSE(rt::raycast(Vec3(0), Vec3(0, 0, 1)).has_value());
}

TEST_F(Rays, NothingIsLeftAfterTheSceneUnloads) {
  engine_->load_scene(1);
  frames(1);
  EXPECT_FALSE(rt::raycast(Vec3(20, 0, 0), Vec3(0, 0, 1)).has_value());
  EXPECT_TRUE(rt::overlap_sphere(Vec3(20, 0, 10), 3).empty());
}

TEST_F(Rays, DegenerateRaysHitNothing) {
  EXPECT_FALSE(rt::raycast(Vec3(20, 0, 0), Vec3(0)).has_value());
  EXPECT_FALSE(rt::raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), 0).has_value());
  EXPECT_FALSE(rt::raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), -5).has_value());
}

// A planar terrain (exact under any triangulation), offset and stretched vertically.
// A short ray that starts just short of a face meets it where it is: a bullet casts one frame's
// travel at a time, so its next ray may start a hair in front of its target.
TEST_F(PhysicsTest, ShortRaysMeetABoxFaceAtItsTrueDistance) {
  wall("Crate", Vec3(0), Vec3(0.4f, 0.5f, 1.2f));  // faces at x = -0.2 and z = -0.6
  wall("FarAway", Vec3(700, 0, 700), Vec3(1));     // a mission-sized world: endless rays run long
  frames(1);
  struct Case {
    Vec3 from, direction;
    float gap;
  };
  const Case cases[] = {
      {{-0.205f, 0, 0}, {1, 0, 0}, 0.005f}, {{-0.215f, 0, 0}, {1, 0, 0}, 0.015f},
      {{-0.4f, 0, 0}, {1, 0, 0}, 0.2f},     {{0, 0.1f, -0.61f}, {0, 0, 1}, 0.01f},
      {{0, 0, -2.6f}, {0, 0, 1}, 2.0f},     {{0.1f, 0, -0.62f}, {0, 0, 1}, 0.02f}};
  for (const Case& c : cases) {
    const auto hit = rt::raycast(c.from, c.direction, c.gap + 1.5f);
    const auto endless = rt::raycast(c.from, c.direction, kInf);
    ASSERT_TRUE(endless) << "endless from " << c.from.x << ", " << c.from.y << ", " << c.from.z;
    EXPECT_NEAR(endless->distance, c.gap, 1e-3f);
    ASSERT_TRUE(hit) << "from " << c.from.x << ", " << c.from.y << ", " << c.from.z;
    EXPECT_NEAR(hit->distance, c.gap, 1e-3f) << "from " << c.from.x << ", " << c.from.z;
  }
}

// The next ray of a slow bullet may start a millimetre or two before the surface it is about to
// meet: that surface is hit where it is, on a box and on a sphere (a head), while a ray that starts
// just under a surface, inside the shape, still sees nothing of it.
TEST_F(PhysicsTest, ARayStartingAHairBeforeASurfaceMeetsItAndOneJustInsideDoesNot) {
  wall("Crate", Vec3(0), Vec3(0.4f, 0.5f, 1.2f));  // faces at x = -0.2 and z = -0.6
  sphere(make("Head", Vec3(5, 0, 0)), 0.17f);
  frames(1);
  struct Case {
    Vec3 from, direction;
    float gap;  // negative: the ray starts inside, this deep
  };
  const Case cases[] = {
      {{-0.2001f, 0, 0}, {1, 0, 0}, 0.0001f}, {{-0.201f, 0, 0}, {1, 0, 0}, 0.001f},
      {{-0.203f, 0, 0}, {1, 0, 0}, 0.003f},   {{0.05f, 0.1f, -0.602f}, {0, 0, 1}, 0.002f},
      {{5, 0, -0.171f}, {0, 0, 1}, 0.001f},   {{5, 0, -0.174f}, {0, 0, 1}, 0.004f},
      {{4.828f, 0, 0}, {1, 0, 0}, 0.002f},    {{-0.198f, 0, 0}, {1, 0, 0}, -0.002f},
      {{-0.19f, 0, 0}, {1, 0, 0}, -0.01f},    {{5, 0, -0.168f}, {0, 0, 1}, -0.002f}};
  for (const Case& c : cases) {
    for (const float length : {0.01f, 0.05f}) {
      const auto hit = rt::raycast(c.from, c.direction, length);
      if (c.gap < 0) {
        EXPECT_FALSE(hit) << "from inside at " << c.from.x << ", " << c.from.z;
        continue;
      }
      ASSERT_TRUE(hit) << "from " << c.from.x << ", " << c.from.z << ", ray of " << length;
      EXPECT_NEAR(hit->distance, c.gap, 5e-4f) << "from " << c.from.x << ", " << c.from.z;
    }
  }
}

TEST_F(PhysicsTest, ARaySeesNoColliderFromWithinIt) {
  // The player's controller is a capsule; the weapon's ray leaves from the head inside it.
  auto* capsule = make("Player", Vec3(0))->add_component<rt::CharacterController>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  capsule->center = Vec3(0, 0.9f, 0);
  wall("Deer", Vec3(0, 1.6f, 10), Vec3(1));
  frames(1);
  for (const float length : {3.0f, kInf}) {
    const auto hit = rt::raycast(Vec3(0, 1.6f, 0), Vec3(0, 0, 1), length);  // at eye height
    if (length < 5) {
      EXPECT_FALSE(hit) << "met the box it starts in";
    } else {
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->object->name(), "Deer");
      EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    }
  }
}

TEST_F(PhysicsTest, RaysMeetTheTerrainAtTheHeightMapsHeight) {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = 11;
  map->rows = 21;
  map->cell_size = 2;
  for (int r = 0; r < map->rows; ++r)
    for (int c = 0; c < map->columns; ++c)
      map->heights.push_back(1 + 0.25f * c * map->cell_size + 0.1f * r * map->cell_size);
  rt::Object* ground = make("Ground", Vec3(-10, 3, -5));
  ground->transform().set_local_scale(Vec3(1, 2, 1));
  ground->add_component<rt::TerrainCollider>()->heightmap =
      rt::AssetRef<rt::HeightMap>::wrap(map, "plane");

  const Vec3 points[] = {{-9, 0, -4}, {0, 0, 0}, {9.5f, 0, 34.5f}, {3.3f, 0, 17.1f}};
  for (Vec3 p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
    const auto hit = rt::raycast(Vec3(p.x, 100, p.z), Vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, ground);
    const float expected = 3 + 2 * map->height_at(p.x + 10, p.z + 5);
    EXPECT_NEAR(hit->point.y, expected, 1e-3f);
    const Vec3 normal = rt::normalized(Vec3(-2 * 0.25f, 1, -2 * 0.1f));
    EXPECT_NEAR(rt::dot(hit->normal, normal), 1, 1e-5f);
  }
  EXPECT_FALSE(rt::raycast(Vec3(11, 100, 0), Vec3(0, -1, 0)).has_value());  // past the edge
}

// Each cell of a saddle-shaped map (0 at two opposite corners, 1 at the other two) is split along
// the diagonal from sample (c, r) to (c + 1, r + 1), as the renderer and the walkable mesh split
// it: a ray meets the ground the player sees, 0 at the cell's centre, not the other diagonal's 1.
TEST_F(PhysicsTest, RaysMeetTheTerrainOnTheDiagonalTheRendererDraws) {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = 3;
  map->rows = 3;
  map->cell_size = 2;
  for (int r = 0; r < map->rows; ++r)
    for (int c = 0; c < map->columns; ++c)
      map->heights.push_back((c + r) % 2 ? 1.0f : 0.0f);
  rt::Object* ground = make("Ground", Vec3(0));
  ground->add_component<rt::TerrainCollider>()->heightmap =
      rt::AssetRef<rt::HeightMap>::wrap(map, "saddle");
  struct Case {
    float x, z, height;
  };
  // Cell (0, 0) at its centre, in each of its triangles, and on the far cell (1, 1).
  const Case cases[] = {{1, 1, 0}, {1.5f, 0.5f, 0.5f}, {0.5f, 1.5f, 0.5f}, {3, 3, 0}};
  for (const Case& c : cases) {
    const auto hit = rt::raycast(Vec3(c.x, 100, c.z), Vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value()) << c.x << ", " << c.z;
    EXPECT_NEAR(hit->point.y, c.height, 1e-3f) << c.x << ", " << c.z;
  }
}

TEST_F(PhysicsTest, SphereOverlapListsEachColliderOnce) {
  rt::Object* twin = make("Twin", Vec3(0));
  rt::BoxCollider* twin_box = box(twin, Vec3(1));
  rt::SphereCollider* twin_sphere = sphere(twin, 0.3f);
  rt::Object* cart = make("Cart", Vec3(3, 0, 0));
  body(cart, true);
  rt::BoxCollider* left = box(make("Left", Vec3(-0.5f, 0, 0), cart), Vec3(0.5f));
  rt::BoxCollider* right = box(make("Right", Vec3(0.5f, 0, 0), cart), Vec3(0.5f));
  wall("Elsewhere", Vec3(20, 0, 0), Vec3(1))->set_layer(5);

  using List = std::vector<rt::Collider*>;
  EXPECT_EQ(rt::overlap_sphere(Vec3(0), 1), (List{twin_box, twin_sphere}));
  EXPECT_EQ(rt::overlap_sphere(Vec3(1.75f, 0, 0), 1.6f),
            (List{twin_box, twin_sphere, left, right}));
  // The box face is at x = 0.5, the sphere ends at 0.3 and the body's left part begins at 2.25.
  EXPECT_EQ(rt::overlap_sphere(Vec3(1.4f, 0, 0), 0.8f), (List{}));
  EXPECT_EQ(rt::overlap_sphere(Vec3(1.4f, 0, 0), 0.95f), (List{twin_box, left}));
  EXPECT_EQ(rt::overlap_sphere(Vec3(20, 0, 0), 1, ~rt::layer_bit(5)), (List{}));
  EXPECT_EQ(rt::overlap_sphere(Vec3(20, 0, 0), 1, rt::layer_bit(5)).size(), 1u);
}

}  // namespace
