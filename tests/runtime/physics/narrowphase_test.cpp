// Pairs that skip Bullet's narrow phase must be pairs that cannot touch. The terrain check is held
// against Bullet's own contact test for many boxes about a bumpy, rotated and scaled height
// field; colliders moved over a terrain, and past each other within the broadphase's slack,
// begin contacts when and only when they touch.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "runtime/physics/bullet/backend.h"
#include "runtime/physics/bullet/convert.h"
#include "runtime/physics/bullet/narrowphase.h"
#include "tests/runtime/physics/physics_fixture.h"
#include "tests/runtime/physics/scripted_mover.h"

namespace {

using physics_test::ContactLog;
using physics_test::PhysicsTest;
using physics_test::ScriptedMover;
using rt::Vec3;

// Contacts count from this distance (as the backend counts them).
constexpr float kTouching = 0.01f;

// `columns` x `rows` samples of random heights from 0 to `relief` metres.
std::shared_ptr<rt::HeightMap> bumpy_map(int columns, int rows, float cell, float relief,
                                         std::mt19937& random) {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = columns;
  map->rows = rows;
  map->cell_size = cell;
  std::uniform_real_distribution<float> height(0, relief);
  for (int i = 0; i < columns * rows; ++i)
    map->heights.push_back(height(random));
  return map;
}

// The Bullet object the backend built for the world's one terrain collider.
btCollisionObject* terrain_object(rt::PhysicsWorld& world) {
  btCollisionObjectArray& all = world.native_world()->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i)
    if (all[i]->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) return all[i];
  return nullptr;
}

// The smallest distance between two objects that Bullet's contact test reports, counting points
// up to 5 cm apart (a large number when there are none).
struct NearestPoint : btCollisionWorld::ContactResultCallback {
  NearestPoint() { m_closestDistanceThreshold = 0.05f; }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    nearest = std::min(nearest, p.getDistance());
    return 0;
  }
  float nearest = 1e9f;
};

class TerrainTest : public PhysicsTest {
 protected:
  rt::Object* terrain(std::shared_ptr<rt::HeightMap> map, const std::string& name = "Terrain") {
    rt::Object* o = make(name, Vec3(0));
    o->add_component<rt::TerrainCollider>()->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map);
    return o;
  }
  // The backend's record of the terrain and its Bullet object.
  const rt::physics_internal::ColliderProxy& proxy() {
    field_ = terrain_object(world());
    EXPECT_NE(field_, nullptr);
    return *static_cast<const rt::physics_internal::ColliderProxy*>(field_->getUserPointer());
  }
  bool reaches(const rt::physics_internal::ColliderProxy& p, btVector3 lo, btVector3 hi) const {
    return rt::physics_internal::reaches_terrain(p, field_->getWorldTransform(), lo, hi);
  }
  btCollisionObject* field_ = nullptr;
};

using TerrainReach = TerrainTest;

TEST_F(TerrainReach, NeverSkipsBoundsThatBulletFindsTouching) {
  std::mt19937 random(11);
  rt::Object* ground = terrain(bumpy_map(9, 7, 1.5f, 3.0f, random));  // 12 x 9 m, 3 m of relief
  ground->transform().set_position(Vec3(4, -1, 2));
  ground->transform().set_rotation(rt::euler(0, 25, 0));
  ground->transform().set_local_scale(Vec3(1.3f, 0.7f, 0.9f));
  const rt::physics_internal::ColliderProxy& field = proxy();

  // Boxes over the grid and a little beyond it, in the terrain's unscaled frame.
  std::uniform_real_distribution<float> along(-1, 13), across(-1, 10), up(-1.5f, 4.5f);
  std::uniform_real_distribution<float> size(0.1f, 1.5f), angle(0, 360);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  int touching = 0, apart = 0, told_apart = 0;
  for (int i = 0; i < 4000; ++i) {
    btBoxShape shape(btVector3(size(random), size(random), size(random)) * 0.5f);
    btCollisionObject box;
    box.setCollisionShape(&shape);
    const Vec3 at =
        ground->transform().transform_point(Vec3(along(random), up(random), across(random)));
    box.setWorldTransform(
        rt::physics_internal::to_bt(at, rt::euler(angle(random), angle(random), angle(random))));
    btVector3 lo, hi;
    shape.getAabb(box.getWorldTransform(), lo, hi);
    // A moving object's bounds as Bullet keeps them: grown by its contact threshold.
    const bool may_touch = reaches(field, lo - threshold, hi + threshold);
    NearestPoint nearest;
    world().native_world()->contactPairTest(&box, field_, nearest);
    if (nearest.nearest <= kTouching) {
      ++touching;
      EXPECT_TRUE(may_touch) << "box " << i << " touches at " << nearest.nearest;
    } else {
      ++apart;
      if (!may_touch) ++told_apart;
    }
  }
  EXPECT_GT(touching, 200);
  EXPECT_GT(told_apart, apart / 3) << "boxes clear of the surface are told apart";
}

TEST_F(TerrainReach, BoundsOffTheGridNeverReach) {
  std::mt19937 random(3);
  terrain(bumpy_map(5, 5, 2, 1, random));  // x and z from 0 to 8, heights from 0 to 1
  const rt::physics_internal::ColliderProxy& field = proxy();
  EXPECT_FALSE(reaches(field, btVector3(9, 0, 1), btVector3(10, 1, 2)));
  EXPECT_FALSE(reaches(field, btVector3(1, 0, -3), btVector3(2, 1, -1)));
  EXPECT_TRUE(reaches(field, btVector3(7.5f, -5, 7.5f), btVector3(9, 5, 9)));
}

class SkippedPairs : public TerrainTest {
 protected:
  SkippedPairs() { engine_->add_system(&mover_); }
  ~SkippedPairs() override { engine_->remove_system(&mover_); }
  // Moves `o` from `from` to `to` over `frames` frames, and two frames more.
  void glide(rt::Object* o, Vec3 from, Vec3 to, int frames_count) {
    mover_.object = o;
    mover_.go(from, to, frames_count);
    while (!mover_.done())
      frames(1);
    frames(2);
  }
  ScriptedMover mover_;
};

// Flat ground at height 0 with one block-shaped hill 1 m high over x from 8 to 12.
std::shared_ptr<rt::HeightMap> one_hill() {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = 21;
  map->rows = 5;
  map->cell_size = 1;
  for (int r = 0; r < map->rows; ++r)
    for (int c = 0; c < map->columns; ++c)
      map->heights.push_back(c >= 8 && c <= 12 ? 1.0f : 0.0f);
  return map;
}

TEST_F(SkippedPairs, AColliderOverTheTerrainBeginsWhereItDipsIntoTheHillEachTime) {
  ContactLog* ground = contact_log(terrain(one_hill(), "Ground"));
  rt::Object* walker = make("Walker", Vec3(1, 0.8f, 2));
  box(walker, Vec3(1, 0.4f, 1));  // its bottom 0.6 m above the flat ground, 0.4 m into the hill
  rt::Object* flyer = make("Flyer", Vec3(1, 1.5f, 2));
  box(flyer, Vec3(1, 0.4f, 1));  // 0.3 m above the hill
  const Vec3 start(1, 0.8f, 2), on_hill(10, 0.8f, 2), past(19, 0.8f, 2);
  glide(walker, start, past, 60);
  EXPECT_EQ(ground->begun.size(), 1u);
  // Straight from the hill to far above the ground in one step, and back: the contact ends
  // although the pair is never tested while it is apart.
  glide(walker, past, on_hill, 30);
  glide(walker, on_hill, past, 1);
  glide(walker, past, on_hill, 1);
  EXPECT_EQ(ground->others(), (std::vector<std::string>{"Walker", "Walker", "Walker"}));
  glide(flyer, Vec3(1, 1.5f, 2), Vec3(19, 1.5f, 2), 60);
  EXPECT_EQ(ground->begun.size(), 3u) << "the flyer never touched";
}

TEST_F(SkippedPairs, MovingCollidersThatPassCloseBeginOnlyWhenTheyTouch) {
  ContactLog* post = contact_log(wall("Post", Vec3(0, 0, 0), Vec3(1)));
  rt::Object* runner = make("Runner", Vec3(-5, 0, 1.2f));
  box(runner, Vec3(1));
  glide(runner, Vec3(-5, 0, 1.2f), Vec3(5, 0, 1.2f), 50);  // 0.2 m clear of the post
  EXPECT_TRUE(post->begun.empty());
  glide(runner, Vec3(5, 0, 1.2f), Vec3(5, 0, 0.9f), 10);
  glide(runner, Vec3(5, 0, 0.9f), Vec3(-5, 0, 0.9f), 50);  // 0.1 m into it
  EXPECT_EQ(post->others(), (std::vector<std::string>{"Runner"}));
}

TEST_F(SkippedPairs, PartsThatMoveAsOneBeginOnceAndEndWhenTheyDriftApartHoweverSlowly) {
  rt::Object* animal = make("Animal", Vec3(0, 1, 0));
  ContactLog* body_log = contact_log(animal);
  box(animal, Vec3(1));
  rt::Object* head = make("Head", Vec3(0, 0, 0.75f), animal);
  sphere(head, 0.3f);  // 5 cm into the front of the body
  glide(animal, Vec3(0, 1, 0), Vec3(20, 1, 0), 100);
  EXPECT_EQ(body_log->others(), (std::vector<std::string>{"Head"})) << "its own head, once";
  // The head leaves by 0.08 mm a frame, each step too little to test again by itself.
  for (int i = 1; i <= 1000; ++i) {
    head->transform().set_local_position(Vec3(0, 0, 0.75f + 0.00008f * i));
    frames(1);
  }
  head->transform().set_local_position(Vec3(0, 0, 0.75f));
  frames(2);
  EXPECT_EQ(body_log->begun.size(), 2u) << "the drift ended the contact, the return began one";
}

TEST_F(SkippedPairs, AColliderMovedByCodeWakesASleepingCrateAndPushesIt) {
  wall("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  rt::Object* crate = make("Crate", Vec3(0, 0.5f, 0));
  body(crate);
  box(crate, Vec3(1));
  frames(250);  // settled and asleep
  const Vec3 rested = crate->transform().position();
  rt::Object* pusher = make("Pusher", Vec3(-5, 0.5f, 0));
  box(pusher, Vec3(1));
  glide(pusher, Vec3(-5, 0.5f, 0), Vec3(0, 0.5f, 0), 100);
  EXPECT_GT(crate->transform().position().x, rested.x + 0.5f) << "pushed out of the pusher's way";
}

}  // namespace
