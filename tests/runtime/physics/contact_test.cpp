// Contacts that begin: who is told, when, and that a pair that stays touching is told only once;
// pairs no collision hook listens to, and the hook that joins a pair already touching.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/runtime/physics/physics_fixture.h"
#include "tests/runtime/physics/scripted_mover.h"

namespace {

using physics_test::ContactLog;
using physics_test::PhysicsTest;
using physics_test::ScriptedMover;
using rt::Vec3;

class Contacts : public PhysicsTest {
 protected:
  Contacts() { engine_->add_system(&mover_); }
  ~Contacts() override { engine_->remove_system(&mover_); }
  void play_to_end() {
    while (!mover_.done())
      frames(1);
    frames(2);
  }
  ScriptedMover mover_;
};

TEST_F(Contacts, ACodeMovedColliderBeginsOnceUntilItPartsAndTouchesAgain) {
  rt::Object* rock = wall("Rock", Vec3(0, 1, 0), Vec3(1));
  ContactLog* rock_log = contact_log(rock);
  rt::Object* agent = make("Agent", Vec3(-4, 1, 0));
  agent->add_component<rt::CapsuleCollider>();
  ContactLog* agent_log = contact_log(agent);
  mover_.object = agent;

  const Vec3 away(-4, 1, 0), touching(-0.9f, 1, 0), apart(-3, 1, 0);
  mover_.go(away, touching, 40);
  mover_.go(touching, touching, 30);  // stays overlapping
  play_to_end();
  ASSERT_EQ(rock_log->others(), (std::vector<std::string>{"Agent"}));
  ASSERT_EQ(agent_log->others(), (std::vector<std::string>{"Rock"}));

  const rt::Collision& on_rock = rock_log->begun[0];
  EXPECT_EQ(on_rock.collider.get(), rock->get_component<rt::BoxCollider>());
  EXPECT_EQ(on_rock.other_collider.get(), agent->get_component<rt::CapsuleCollider>());
  EXPECT_GT(on_rock.normal.x, 0.9f);             // the rock is pushed away from the agent
  EXPECT_GT(on_rock.relative_velocity.x, 1.0f);  // the agent came at it along +x
  EXPECT_LT(agent_log->begun[0].normal.x, -0.9f);

  mover_.go(touching, apart, 20);
  play_to_end();
  EXPECT_EQ(rock_log->begun.size(), 1u);
  mover_.go(apart, touching, 20);
  play_to_end();
  EXPECT_EQ(rock_log->others(), (std::vector<std::string>{"Agent", "Agent"}));
  EXPECT_EQ(agent_log->others(), (std::vector<std::string>{"Rock", "Rock"}));
}

TEST_F(Contacts, StaticCollidersThatOverlapNeverBegin) {
  ContactLog* a = contact_log(wall("A", Vec3(0), Vec3(2)));
  ContactLog* b = contact_log(wall("B", Vec3(0.5f, 0, 0), Vec3(2)));
  frames(20);
  EXPECT_TRUE(a->begun.empty());
  EXPECT_TRUE(b->begun.empty());
}

TEST_F(Contacts, AFallingBodyTellsTheGroundItsColliderAndItsBodysObject) {
  ContactLog* ground = contact_log(wall("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)));
  rt::Object* crate = make("Crate", Vec3(0, 3, 0));
  body(crate);
  ContactLog* crate_log = contact_log(crate);
  rt::Object* bottom = make("Bottom", Vec3(0), crate);
  rt::BoxCollider* bottom_box = box(bottom, Vec3(1));
  ContactLog* bottom_log = contact_log(bottom);
  frames(150);

  ASSERT_EQ(ground->others(), (std::vector<std::string>{"Crate"}));
  EXPECT_EQ(ground->begun[0].other_collider.get(), bottom_box);
  EXPECT_EQ(bottom_log->others(), (std::vector<std::string>{"Ground"}));
  ASSERT_EQ(crate_log->others(), (std::vector<std::string>{"Ground"}));
  EXPECT_EQ(crate_log->begun[0].collider.get(), bottom_box);
  EXPECT_GT(crate_log->begun[0].relative_velocity.y, 5.0f);  // the impact speed, before the step
  EXPECT_LT(ground->begun[0].relative_velocity.y, -5.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, ATriggerReportsWhatPassesThroughWithoutStoppingIt) {
  rt::Object* zone = wall("Zone", Vec3(0, 2, 0), Vec3(4, 1, 4));
  zone->get_component<rt::BoxCollider>()->is_trigger = true;
  ContactLog* zone_log = contact_log(zone);
  rt::Object* ball = make("Ball", Vec3(0, 5, 0));
  body(ball);
  sphere(ball, 0.25f);
  frames(60);
  EXPECT_EQ(zone_log->others(), (std::vector<std::string>{"Ball"}));
  EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(Contacts, ACharacterControllerBeginsWithTheGroundOnceAndWithAWallItWalksInto) {
  ContactLog* ground = contact_log(wall("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)));
  ContactLog* wall_log = contact_log(wall("Wall", Vec3(3, 1, 0), Vec3(1, 2, 4)));
  rt::Object* player = make("Player", Vec3(0, 1.05f, 0));
  auto* cc = player->add_component<rt::CharacterController>();
  for (int i = 0; i < 100; ++i) {
    cc->move(Vec3(0.04f, -0.05f, 0));
    frames(1);
  }
  EXPECT_EQ(ground->others(), (std::vector<std::string>{"Player"}));
  EXPECT_EQ(wall_log->others(), (std::vector<std::string>{"Player"}));
}

// Where the one collision hook sits when a code-moved agent walks into a rock. Pairs without a
// dynamic body are only tested when one side has a hook, so the side that has one must be found
// wherever the contact would be delivered: on the collider's object or on its body's.
struct HookCase {
  const char* name;
  bool on_rock;
  bool on_agent;  // the agent's object carries the kinematic body; its collider is on a child
};

void PrintTo(const HookCase& c, std::ostream* os) {
  *os << c.name;
}

class ContactHook : public Contacts, public ::testing::WithParamInterface<HookCase> {};

TEST_P(ContactHook, IsToldWhereverItSits) {
  const HookCase c = GetParam();
  rt::Object* rock = wall("Rock", Vec3(0, 1, 0), Vec3(1));
  rt::Object* agent = make("Agent", Vec3(-4, 1, 0));
  body(agent, true);
  rt::Object* hull = make("Hull", Vec3(0), agent);
  hull->add_component<rt::CapsuleCollider>();
  ContactLog* rock_log = c.on_rock ? contact_log(rock) : nullptr;
  ContactLog* agent_log = c.on_agent ? contact_log(agent) : nullptr;
  mover_.object = agent;
  mover_.go(Vec3(-4, 1, 0), Vec3(-0.9f, 1, 0), 40);
  play_to_end();
  if (rock_log) {
    EXPECT_EQ(rock_log->others(), (std::vector<std::string>{"Agent"}));
  }
  if (agent_log) {
    EXPECT_EQ(agent_log->others(), (std::vector<std::string>{"Rock"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactHook,
                         ::testing::Values(HookCase{"OnTheRock", true, false},
                                           HookCase{"OnTheAgentsBody", false, true},
                                           HookCase{"OnBoth", true, true}),
                         [](const ::testing::TestParamInfo<HookCase>& info) {
                           return info.param.name;
                         });

TEST_F(Contacts, AHookThatJoinsAPairAlreadyTouchingHearsItBegin) {
  rt::Object* rock = wall("Rock", Vec3(0, 1, 0), Vec3(1));
  rt::Object* agent = make("Agent", Vec3(-4, 1, 0));
  agent->add_component<rt::CapsuleCollider>();
  mover_.object = agent;
  mover_.go(Vec3(-4, 1, 0), Vec3(-0.9f, 1, 0), 40);
  play_to_end();  // touching, with no one listening
  ContactLog* rock_log = contact_log(rock);
  frames(5);
  EXPECT_EQ(rock_log->others(), (std::vector<std::string>{"Agent"}));
  frames(5);
  EXPECT_EQ(rock_log->begun.size(), 1u);  // and then only once while it stays
}

}  // namespace
