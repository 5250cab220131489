// What a kill leaves: a carcass that falls, lies in the snow for the rest of the mission with blood
// under it, and takes no part in the hunt (no receivers, colliders or movement).

#include <gtest/gtest.h>

#include "missions/game_manager.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/decal.h"
#include "runtime/render/mesh_renderer.h"
#include "targets/carcass.h"
#include "targets/receivers.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using game::GameManager;

class Carcass : public fixtures::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    rt::register_physics_types();
    engine->add_system(&world);
    rt::Object* snow = make("Snow");
    snow->transform().set_position({0, -0.5f, 0});
    snow->add_component<rt::BoxCollider>()->size = {100, 1, 100};
    GameManager::enemcount = 3;
  }
  void TearDown() override {
    engine->remove_system(&world);
    MissionTest::TearDown();
  }
  // A deer of three meshes (body, head, a leg) with its receivers, a collider and an agent.
  rt::Object* make_deer(rt::Vec3 at) {
    rt::Object* deer = make("Deer");
    deer->set_tag("Deer");
    deer->transform().set_position(at);
    deer->add_component<rt::BoxCollider>()->size = {0.4f, 1, 1.2f};
    deer->add_component<game::Health>();
    deer->add_component<rt::NavMeshAgent>();
    make("Torso", deer)->add_component<rt::MeshRenderer>()->shape = rt::PrimitiveShape::kSphere;
    rt::Object* head = make("Head", deer);
    head->transform().set_local_position({0, 1.6f, 0.7f});
    head->add_component<rt::SphereCollider>();
    head->add_component<game::HeadShot>();
    make("Skull", head)->add_component<rt::MeshRenderer>();
    rt::Object* leg = make("Leg", deer);
    leg->transform().set_local_rotation(rt::euler(25, 0, 0));  // mid-stride
    leg->add_component<rt::MeshRenderer>();
    return deer;
  }
  std::vector<rt::Object*> named(const std::string& name) const {
    std::vector<rt::Object*> out;
    rt::for_each_active_object([&](rt::Object& o) {
      if (o.name() == name) out.push_back(&o);
    });
    return out;
  }
  // Every component of `o` and below it, as a kind the test can name.
  static void count_kinds(const rt::Object& o, int& renderers, int& others) {
    for (const auto& c : o.components())
      (dynamic_cast<rt::MeshRenderer*>(c.get()) ? renderers : others) += 1;
    for (const auto& child : o.children())
      count_kinds(*child, renderers, others);
  }
  rt::PhysicsWorld world;
};

TEST_F(Carcass, EachKindOfKillLeavesOneThatStaysWithOnlyItsMeshes) {
  struct Case {
    const char* how;
    bool head;
  };
  for (const Case c : {Case{"body", false}, Case{"head", true}}) {
    SCOPED_TRACE(c.how);
    rt::Object* deer = make_deer({3, 0, 5});
    const rt::Ref<rt::Object> alive(deer);
    if (c.head)
      deer->find_child("Head")->get_component<game::HeadShot>()->ReduceHealth(1000);
    else
      deer->get_component<game::Health>()->ReduceHealth(1000);
    frames(1);
    EXPECT_FALSE(alive);  // the receiver destroyed the animal as before
    ASSERT_EQ(named("Carcass").size(), 1u);
    rt::Object* carcass = named("Carcass").front();
    EXPECT_EQ(carcass->tag(), "Untagged");  // no aim, marker or bot takes it for a target
    EXPECT_TRUE(carcass->find_child("Head/Skull"));
    EXPECT_FLOAT_EQ(
        rt::angle(carcass->find_child("Leg")->transform().local_rotation(), rt::euler(25, 0, 0)),
        0);       // in the pose it died in
    frames(300);  // six seconds: fallen, the blood spread, the fall's driver gone
    int renderers = 0, others = 0;
    count_kinds(*carcass, renderers, others);
    EXPECT_EQ(renderers, 3);
    EXPECT_EQ(others, 0);
    // It lies on its side on the snow: its up is level, its body lifted by half its width.
    EXPECT_NEAR(carcass->transform().transform_direction({0, 1, 0}).y, 0, 0.01f);
    EXPECT_NEAR(carcass->transform().position().y, 0.2f, 0.01f);
    carcass->set_name("Counted");
  }
  EXPECT_EQ(GameManager::enemcount, 1);
  EXPECT_EQ(stored("CoinsAded"), 150);  // 50 for the body kill, 100 for the head: unchanged
}

TEST_F(Carcass, BloodSpreadsOnTheSnowWhereItFell) {
  make_deer({-2, 0, 4})->get_component<game::Health>()->ReduceHealth(100);
  frames(1);
  ASSERT_EQ(named("BloodPool").size(), 1u);
  const rt::Object* pool = named("BloodPool").front();
  EXPECT_NEAR(pool->transform().position().x, -2, 0.01f);
  EXPECT_NEAR(pool->transform().position().y, 0.02f, 0.01f);
  const float at_first = pool->get_component<rt::Decal>()->size.x;
  frames(250);
  EXPECT_GT(pool->get_component<rt::Decal>()->size.x, at_first * 10);
}

TEST_F(Carcass, ACrowShotInTheAirFallsToTheGround) {
  rt::Object* crow = make("Crow");
  crow->set_tag("Crow");
  crow->transform().set_position({0, 12, 0});
  crow->add_component<game::Health>()->ReduceHealth(100);
  frames(1);
  rt::Object* carcass = named("Carcass").front();
  frames(100);
  EXPECT_LT(carcass->transform().position().y, 0.5f);
}

}  // namespace
