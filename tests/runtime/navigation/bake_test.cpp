// The bake: what is walkable, which colliders count, and the cache of baked meshes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/core/asset.h"
#include "runtime/core/log.h"
#include "runtime/navigation/nav_cache.h"
#include "runtime/physics/rigid_body.h"
#include "tests/runtime/navigation/nav_fixture.h"

namespace {

using nav_fixture::NavSceneTest;
using rt::Vec3;

// Hills with a cliff along x = 40..42 that rises 6 m: about 70 degrees, too steep to walk.
std::shared_ptr<rt::HeightMap> hills_with_cliff() {
  auto map = nav_fixture::hills(81, 1.0f);
  for (int r = 0; r < map->rows; ++r)
    for (int c = 0; c < map->columns; ++c) {
      const float x = c * map->cell_size;
      // The ramp adds 0 at x = 40, 3 at x = 41 and 6 from x = 42 on, so everything past the cliff
      // is a raised plateau. With 1 m cells each step of the ramp climbs 3 m per metre, and
      // atan(3) is about 72 degrees before the hills add their own slope.
      map->heights[r * map->columns + c] += 6.0f * rt::clamp01((x - 40.0f) / 2.0f);
    }
  return map;
}

class TerrainBakeTest : public NavSceneTest {
 protected:
  void SetUp() override {
    NavSceneTest::SetUp();
    // The map must exist before load(), because the scene builder that load() runs wraps it in the
    // collider.
    map = hills_with_cliff();
    load([this] {
      rt::Object* terrain = rt::create_object("Terrain");
      terrain->transform().set_position(origin);
      terrain->add_component<rt::TerrainCollider>()->heightmap =
          rt::AssetRef<rt::HeightMap>::wrap(map, "hills");
    });
    // A fatal failure in SetUp makes gtest skip the test body, so no test queries a mesh that was
    // not baked.
    ASSERT_TRUE(nav->last_bake().ok) << nav->last_bake().error;
  }
  // The height map's height under world point (x, z).
  float ground(float x, float z) const {
    // The map is sampled in the terrain's own frame: world (0, 0) is local (20, 30). The terrain's
    // height of 3 is added back to give a world height.
    return origin.y + map->height_at(x - origin.x, z - origin.z);
  }

  // The offset is different on each axis, so a bake that ignored the terrain's position or mixed
  // up its axes would miss the heights ground() expects.
  const Vec3 origin{-20, 3, -30};
  std::shared_ptr<rt::HeightMap> map;
};

TEST_F(TerrainBakeTest, WalkableSurfaceFollowsTheHeightMap) {
  int checked = 0;
  // The map spans 80 m, and the samples keep 2 m clear of its border, where the mesh may end short
  // of the terrain.
  for (float lx = 2; lx <= 78; lx += 2.5f) {
    for (float lz = 2; lz <= 78; lz += 2.5f) {
      if (lx > 38 && lx < 44) continue;  // the cliff and its edges
      const float x = origin.x + lx, z = origin.z + lz;
      // The query starts half a metre above the ground, so the 1 m reach has to find the surface
      // below and the checks then compare it with the height map.
      const auto hit = rt::nav_sample_position(Vec3(x, ground(x, z) + 0.5f, z), 1.0f);
      ASSERT_TRUE(hit) << "no walkable ground at local " << lx << ", " << lz;
      EXPECT_NEAR(hit->x, x, 0.05f);
      EXPECT_NEAR(hit->z, z, 0.05f);
      EXPECT_NEAR(hit->y, ground(x, z), 0.2f) << "at local " << lx << ", " << lz;
      ++checked;
    }
  }
  // Each axis has 31 samples (2 to 77), and the skip drops lx = 39.5 and 42, which leaves 29 * 31
  // = 899 points. The bound catches a loop that skips too much and so passes without testing
  // anything.
  EXPECT_GT(checked, 800);
}

TEST_F(TerrainBakeTest, TooSteepGroundIsNotWalkable) {
  for (float lz = 4; lz <= 76; lz += 8) {
    // Local x = 41 is the middle of the steep strip. Its edges are 1 m away on both sides, so a
    // reach of 0.3 m cannot touch the walkable ground beside it.
    const float x = origin.x + 41, z = origin.z + lz;
    EXPECT_FALSE(rt::nav_sample_position(Vec3(x, ground(x, z), z), 0.3f)) << "at local z " << lz;
  }
  // Below and above the cliff are two separate walks: no complete path joins them.
  bool complete = true;
  // The flag starts as true, so the check passes only if nav_find_path itself writes false. Local
  // x = 30 and 50 lie on the two sides of the strip.
  const float z = origin.z + 40;
  rt::nav_find_path(Vec3(origin.x + 30, ground(origin.x + 30, z), z),
                    Vec3(origin.x + 50, ground(origin.x + 50, z), z), &complete);
  EXPECT_FALSE(complete);
}

TEST_F(TerrainBakeTest, OffTheTerrainNothingIsWalkable) {
  EXPECT_FALSE(rt::nav_sample_position(Vec3(origin.x - 5, origin.y, origin.z + 40), 2.0f));
  // The hills stay within 3 m of the terrain's base and the cliff adds nothing at local x = 40, so
  // this point is at least 27 m above the ground, far outside the 2 m reach.
  EXPECT_FALSE(rt::nav_sample_position(Vec3(origin.x + 40, origin.y + 30, origin.z + 40), 2.0f));
}

// What the obstacle on a flat ground is, and whether agents must walk around it.
struct ObstacleCase {
  const char* name;
  std::function<void(rt::Object&)> make;
  bool blocks;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ObstacleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ObstacleCase& c, std::ostream* out) {
  *out << c.name;
}

class ObstacleTest : public NavSceneTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, OnlyStaticSolidCollidersBlock) {
  load([] {
    nav_fixture::flat_ground(30);
    rt::Object* rock = nav_fixture::box("Rock", Vec3(0, 1, 0), Vec3(4, 2, 4));
    // The change is made inside the scene builder, before the bake, so the bake sees the rock in
    // its final state. GetParam() is static, which is why the lambda needs no capture.
    GetParam().make(*rock);
  });
  ASSERT_TRUE(nav->last_bake().ok) << nav->last_bake().error;
  // The rock covers x and z from -2 to 2 and y from 0 to 2, so from its centre a 0.3 m reach finds
  // neither the ground around it nor its top. The second query, well clear of the rock, shows that
  // the ground itself was baked.
  EXPECT_EQ(!rt::nav_sample_position(Vec3(0, 0, 0), 0.3f), GetParam().blocks);
  EXPECT_TRUE(rt::nav_sample_position(Vec3(5, 0, 5), 0.3f));
}

// A collider blocks when it is enabled, solid, on an active object and not carried by an enabled
// body, whether that body is kinematic or sits on a parent. An agent's own collider does not block
// either, and a disabled body leaves its collider static.
INSTANTIATE_TEST_SUITE_P(
    Colliders, ObstacleTest,
    ::testing::Values(
        ObstacleCase{"Static", [](rt::Object&) {}, true},
        ObstacleCase{"Trigger",
                     [](rt::Object& o) { o.get_component<rt::BoxCollider>()->is_trigger = true; },
                     false},
        ObstacleCase{"RigidBody", [](rt::Object& o) { o.add_component<rt::RigidBody>(); }, false},
        ObstacleCase{"KinematicBody",
                     [](rt::Object& o) { o.add_component<rt::RigidBody>()->is_kinematic = true; },
                     false},
        ObstacleCase{"DisabledBody",
                     [](rt::Object& o) { o.add_component<rt::RigidBody>()->set_enabled(false); },
                     true},
        ObstacleCase{"BodyOnParent",
                     [](rt::Object& o) {
                       rt::Object* cart = rt::create_object("Cart");
                       cart->add_component<rt::RigidBody>();
                       o.set_parent(cart);
                     },
                     false},
        ObstacleCase{"AnAgentsBody", [](rt::Object& o) { o.add_component<rt::NavMeshAgent>(); },
                     false},
        ObstacleCase{"DisabledCollider",
                     [](rt::Object& o) { o.get_component<rt::BoxCollider>()->set_enabled(false); },
                     false},
        ObstacleCase{"InactiveObject", [](rt::Object& o) { o.set_active(false); }, false},
        ObstacleCase{"Sphere",
                     [](rt::Object& o) {
                       // The box is switched off in this and the next two cases, as it would block
                       // by itself and hide a shape the bake had missed.
                       o.get_component<rt::BoxCollider>()->set_enabled(false);
                       o.add_component<rt::SphereCollider>()->radius = 2;
                     },
                     true},
        ObstacleCase{"LyingCapsule",
                     [](rt::Object& o) {
                       o.get_component<rt::BoxCollider>()->set_enabled(false);
                       auto* c = o.add_component<rt::CapsuleCollider>();
                       // The centre is at y = 1, so with a radius of 1 the lying capsule spans y =
                       // 0 to 2 and touches the ground right at the queried point.
                       c->radius = 1, c->height = 6, c->direction = 0;
                     },
                     true},
        ObstacleCase{"Mesh",
                     [](rt::Object& o) {
                       o.get_component<rt::BoxCollider>()->set_enabled(false);
                       // The size is on the transform here, so the mesh's vertices must go through
                       // the object's matrix to reach the size of the rock.
                       o.transform().set_local_scale(Vec3(4, 2, 4));
                       o.add_component<rt::MeshCollider>()->mesh = rt::AssetRef<rt::MeshData>::wrap(
                           rt::primitive_mesh(rt::PrimitiveShape::kBox), "box");
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavSceneTest, ASceneWithoutGroundHasNoMeshAndAgentsWait) {
  rt::NavMeshAgent* sheep = nullptr;
  load([&] { sheep = agent(Vec3(0, 0, 0)); });
  EXPECT_FALSE(nav->mesh());
  EXPECT_FALSE(nav->last_bake().ok);
  EXPECT_FALSE(sheep->is_on_mesh());
  // Without a mesh the request is accepted but stays pending: no path appears, and the agent must
  // not move during the frames run below.
  EXPECT_TRUE(sheep->set_destination(Vec3(1, 0, 0))) << "kept for when a mesh exists";
  EXPECT_TRUE(sheep->path_pending());
  EXPECT_FALSE(sheep->has_path());
  EXPECT_TRUE(rt::nav_find_path(Vec3(0, 0, 0), Vec3(1, 0, 0)).empty());
  EXPECT_FALSE(rt::nav_sample_position(Vec3(0, 0, 0), 5));
  frames(3);
  EXPECT_EQ(sheep->transform().position(), Vec3(0, 0, 0));
}

// The bake cache, fed with the same geometry through Navigation::build.
class BakeCacheTest : public NavSceneTest {
 protected:
  void SetUp() override {
    NavSceneTest::SetUp();
    geometry.add_height_map(*nav_fixture::hills(65, 1.0f), rt::Mat4(1.0f));
    geometry.add_box(rt::trs(Vec3(30, 1, 30), rt::euler(0, 30, 0), Vec3(1)), Vec3(0),
                     Vec3(6, 4, 2));
  }
  std::string cache_file() const {
    // The name comes from a hash of the geometry and the settings, so it is worked out anew on
    // each call and changes as soon as either of them does.
    return rt::NavCache(cache.path()).path_for(geometry.hash(nav->settings()));
  }
  // Bakes (or loads) and returns the mesh's bytes.
  std::vector<uint8_t> build() {
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed build is recorded
    // and empty bytes are returned if there is no mesh.
    EXPECT_TRUE(nav->build(geometry)) << nav->last_bake().error;
    return nav->mesh() ? nav->mesh()->serialize() : std::vector<uint8_t>();
  }

  rt::NavGeometry geometry;
};

TEST_F(BakeCacheTest, ASecondBakeOfTheSameGeometryLoadsTheSameMesh) {
  const std::vector<uint8_t> baked = build();
  // Copied now, because the second build may replace the mesh it came from.
  const std::vector<Vec3> baked_triangles = nav->mesh()->triangles();
  EXPECT_FALSE(nav->last_bake().from_cache);
  ASSERT_TRUE(std::filesystem::exists(cache_file()));

  const std::vector<uint8_t> loaded = build();
  EXPECT_TRUE(nav->last_bake().from_cache);
  EXPECT_EQ(loaded, baked);
  EXPECT_EQ(nav->mesh()->triangles(), baked_triangles);
  EXPECT_EQ(nav->last_bake().polygons, nav->mesh()->polygon_count());
}

TEST_F(BakeCacheTest, OtherSettingsOrGeometryMissTheCache) {
  build();
  nav->settings().agent_radius = 0.8f;
  build();
  EXPECT_FALSE(nav->last_bake().from_cache);
  geometry.add_box(rt::Mat4(1.0f), Vec3(10, 0, 10), Vec3(1));
  build();
  EXPECT_FALSE(nav->last_bake().from_cache);
  // Three builds with three different keys leave three files: a new bake neither overwrites nor
  // removes those made for other inputs.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.path()), {}), 3);
}

TEST_F(BakeCacheTest, WithoutACacheFolderEveryBuildBakes) {
  nav->set_cache_dir("");
  build();
  build();
  EXPECT_FALSE(nav->last_bake().from_cache);
  EXPECT_TRUE(nav->last_bake().ok);
}

// A damage done to the cache file between two loads.
struct Damage {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing. The bytes are
  // changed in place and may change in number.
  void (*apply)(std::vector<char>& bytes);
};

void PrintTo(const Damage& c, std::ostream* out) {
  *out << c.name;
}

class DamagedCacheTest : public BakeCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsIgnoredAndRebuilt) {
  const std::vector<uint8_t> baked = build();
  std::vector<char> bytes;
  {
    // The inner scopes close each stream before the next step; the written bytes must be flushed
    // to the file before build() reads it.
    std::ifstream in(cache_file(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().apply(bytes);
  {
    std::ofstream out(cache_file(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(build(), baked);
  // Equal bytes alone would not prove a rebuild, so the flag has to show that the file was
  // refused. The inputs are unchanged, so the new bake goes to the same path and the third build
  // can load it.
  EXPECT_FALSE(nav->last_bake().from_cache);
  EXPECT_EQ(build(), baked);
  EXPECT_TRUE(nav->last_bake().from_cache) << "the rebuilt mesh replaced the damaged file";
}

// Some cases change the length and others keep it. A flipped byte or the garbage leaves the size
// intact, so a size check alone would miss them, while the trailing bytes follow content that is
// itself undamaged.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCacheTest,
    ::testing::Values(
        Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
        Damage{"CutShort", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        Damage{"OneByteFlipped", [](std::vector<char>& b) { b[b.size() * 2 / 3] ^= 0x40; }},
        Damage{"HeaderFlipped", [](std::vector<char>& b) { b[2] ^= 1; }},
        Damage{"TrailingBytes", [](std::vector<char>& b) { b.insert(b.end(), 16, 'x'); }},
        Damage{"Garbage", [](std::vector<char>& b) { b.assign(b.size(), '\x5a'); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBytes, AMeshReadBackFromItsBytesMatchesAndDamagedBytesAreRefused) {
  rt::NavGeometry geometry;
  geometry.add_box(rt::Mat4(1.0f), Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  std::string error;
  const auto mesh = rt::NavMesh::bake(geometry, rt::NavBakeSettings{}, error);
  ASSERT_TRUE(mesh) << error;
  const std::vector<uint8_t> bytes = mesh->serialize();
  const auto copy = rt::NavMesh::deserialize(bytes.data(), bytes.size());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->serialize(), bytes);
  // These calls bypass the cache, so the mesh format has to detect missing bytes by itself, even a
  // single one.
  EXPECT_FALSE(rt::NavMesh::deserialize(bytes.data(), bytes.size() - 1));
  EXPECT_FALSE(rt::NavMesh::deserialize(bytes.data(), 10));
}

TEST(NavMeshBake, NothingToWalkOnIsAnError) {
  std::string error;
  EXPECT_FALSE(rt::NavMesh::bake(rt::NavGeometry{}, rt::NavBakeSettings{}, error));
  EXPECT_FALSE(error.empty());
  rt::NavGeometry wall;
  wall.add_triangle(Vec3(0, 0, 0), Vec3(0, 5, 0), Vec3(5, 5, 0));  // vertical
  // Cleared so that the message left by the first bake cannot satisfy the last check.
  error.clear();
  EXPECT_FALSE(rt::NavMesh::bake(wall, rt::NavBakeSettings{}, error));
  EXPECT_FALSE(error.empty());
}

// Restores an environment variable when it goes.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    // Unset and set-but-empty are different states, and the destructor needs to know which one to
    // bring back. The value is copied because a later setenv may invalidate the pointer from
    // getenv.
    had_ = v != nullptr;
    if (had_) old_ = v;
  }
  ~EnvGuard() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(NavCacheDir, FollowsXdgCacheHomeThenHome) {
  // The environment is shared by the whole process, so both guards are created before the first
  // change, and later tests get the old values back.
  EnvGuard xdg("XDG_CACHE_HOME"), home("HOME");
  setenv("HOME", "/home/hunter", 1);
  setenv("XDG_CACHE_HOME", "/var/cache/me", 1);
  EXPECT_EQ(rt::NavCache::default_dir(), "/var/cache/me/tundra");
  // The XDG rules accept absolute paths only, so a relative value is treated as if the variable
  // were unset and HOME decides.
  setenv("XDG_CACHE_HOME", "relative/cache", 1);
  EXPECT_EQ(rt::NavCache::default_dir(), "/home/hunter/.cache/tundra");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(rt::NavCache::default_dir(), "/home/hunter/.cache/tundra");
  unsetenv("HOME");
  EXPECT_EQ(rt::NavCache::default_dir(), "");
}

}  // namespace
