// Attackers and escape zones act on real contacts: colliders moved each frame, as a navigation
// agent moves an animal, into a protected object or a zone.

#include <gtest/gtest.h>

#include "missions/game_manager.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "targets/contact_killers.h"
#include "targets/receivers.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using game::GameManager;

class Contacts : public fixtures::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    rt::register_physics_types();
    engine->add_system(&world);
  }
  void TearDown() override {
    engine->remove_system(&world);
    MissionTest::TearDown();
  }
  rt::Object* solid(const std::string& name, rt::Vec3 at, rt::Vec3 size) {
    rt::Object* o = make(name);
    o->transform().set_position(at);
    o->add_component<rt::BoxCollider>()->size = size;
    return o;
  }
  // Moves `o` along +x by `step` metres every frame for `n` frames.
  void walk(rt::Object* o, float step, int n) {
    for (int i = 0; i < n; ++i) {
      o->transform().translate({step, 0, 0}, rt::Space::kWorld);
      frames(1);
    }
  }
  rt::PhysicsWorld world;
};

TEST_F(Contacts, AnAttackerWalkingIntoTheCampFailsTheMission) {
  rt::Object* tent = solid("Tent", {10, 0, 0}, {2, 2, 2});
  tent->set_tag("Dirt");
  tent->add_component<game::Failed>();
  rt::Object* rock = solid("Rock", {5, 0, 0}, {0.5f, 0.5f, 3});
  rock->transform().set_position({5, 0, 3});  // off the path
  rt::Object* lion = solid("Lion", {0, 0, 0}, {1, 1, 1});
  lion->add_component<game::Attack>();
  const rt::Ref<rt::Object> tent_ref(tent);
  walk(lion, 0.25f, 40);   // 10 m: its front meets the tent at 8.5 m
  EXPECT_FALSE(tent_ref);  // its Failed receiver died and took it
  EXPECT_TRUE(GameManager::isfailed);
  EXPECT_EQ(stored("CoinsAded"), 50);
}

TEST_F(Contacts, AnEscapeZoneTakesArrivingAnimalsAndIgnoresCrows) {
  rt::Object* zone = solid("Zone", {10, 0, 0}, {2, 4, 6});
  zone->add_component<game::destroy>()->mycount = 2;
  rt::Object* deer = solid("Deer", {0, 0, -1.5f}, {1, 1, 1});
  deer->set_tag("Deer");
  rt::Object* crow = solid("Crow", {0, 0, 1.5f}, {0.5f, 0.5f, 0.5f});
  crow->set_tag("Crow");
  rt::Ref<rt::Object> deer_ref(deer), crow_ref(crow);
  for (int i = 0; i < 40; ++i) {
    if (deer_ref) deer->transform().translate({0.25f, 0, 0}, rt::Space::kWorld);
    crow->transform().translate({0.25f, 0, 0}, rt::Space::kWorld);
    frames(1);
  }
  EXPECT_FALSE(deer_ref);               // removed at its arrival
  EXPECT_TRUE(crow_ref);                // crows pass through untouched
  EXPECT_FALSE(GameManager::isfailed);  // one of two arrivals
  EXPECT_EQ(zone->get_component<game::destroy>()->count, 1);
}

}  // namespace
