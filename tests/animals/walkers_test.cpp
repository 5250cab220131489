// The agent-driven animals: the patrol of points, the idle herd that runs after a shot, the
// walker, and the predator's 10-unit rule; how each freezes on its stop flag and how a newcomer
// clears its class's flags.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "animals/idle_walk.h"
#include "animals/random_petroling.h"
#include "animals/thaw.h"
#include "missions/game_manager.h"
#include "tests/animals/animal_fixture.h"
#include "weapons/weapon.h"

namespace {

using animals_test::AnimalTest;
using game::GameManager;
using game::Weapon;
using rt::Vec3;

// Agent, behaviour and animation all switched off.
template <class B>
void expect_frozen(rt::Object* animal) {
  EXPECT_FALSE(animal->get_component<rt::NavMeshAgent>()->enabled());
  EXPECT_FALSE(animal->get_component<B>()->enabled());
  EXPECT_FALSE(animal->get_component<rt::Animation>()->enabled());
}

template <class B>
void expect_moving(rt::Object* animal) {
  EXPECT_TRUE(animal->get_component<rt::NavMeshAgent>()->enabled());
  EXPECT_TRUE(animal->get_component<B>()->enabled());
  EXPECT_TRUE(animal->get_component<rt::Animation>()->enabled());
}

class Walkers : public AnimalTest {
 protected:
  // Flat ground with "path" at `spot`.
  void load_ground(Vec3 spot = Vec3(8, 0, 0)) {
    load([this, spot] {
      ground(60);
      path = path_point(spot);
    });
    ASSERT_TRUE(navigation->last_bake().ok) << navigation->last_bake().error;
  }
  // A bare animal at `at` with behaviour B.
  template <class B>
  B* with(Vec3 at, const std::string& name = "Animal") {
    return animal(name, at)->add_component<B>();
  }
  static Vec3 destination(rt::Object* o) { return agent_of(o)->destination(); }
  // Steps until `o` stands within `reach` of `target` on the horizontal.
  bool walk_to(rt::Object* o, Vec3 target, float reach, int max_steps = 1500) {
    for (int i = 0; i < max_steps; ++i) {
      if (flat_distance(o->transform().position(), target) < reach) return true;
      steps(1);
    }
    return false;
  }

  rt::Object* path = nullptr;
};

TEST_F(Walkers, APatrolVisitsItsPointsInListOrderRoundAndRound) {
  load_ground();
  const std::vector<Vec3> spots{Vec3(6, 0, 0), Vec3(6, 0, 6), Vec3(0, 0, 6)};
  auto* patrol = with<game::RandomPetroling>(Vec3(0, 0, 0));
  for (size_t i = 0; i < spots.size(); ++i)
    patrol->points.push_back(point("Point" + std::to_string(i), spots[i]));
  std::vector<int> visited;
  Vec3 last(1e9f);
  for (int i = 0; i < 4000 && visited.size() < 5; ++i) {
    steps(1);
    const Vec3 d = destination(&patrol->object());
    if (rt::distance(d, last) < 0.1f) continue;
    last = d;
    int nearest = -1;
    for (size_t p = 0; p < spots.size(); ++p)
      if (rt::distance(d, spots[p]) < 0.1f) nearest = static_cast<int>(p);
    visited.push_back(nearest);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_FALSE(agent_of(&patrol->object())->auto_braking);
}

TEST_F(Walkers, APatrolFreezesWhenTheAnimalsAreStopped) {
  load_ground();
  auto* patrol = with<game::RandomPetroling>(Vec3(0, 0, 0));
  patrol->points = {point("A", Vec3(10, 0, 0)), point("B", Vec3(-10, 0, 0))};
  steps(20);
  rt::Object* deer = &patrol->object();
  GameManager::isstop = true;
  steps(1);
  expect_frozen<game::RandomPetroling>(deer);
  const Vec3 held = deer->transform().position();
  GameManager::isstop = false;  // nothing switches it back on
  steps(30);
  expect_frozen<game::RandomPetroling>(deer);
  EXPECT_NEAR(rt::distance(deer->transform().position(), held), 0, 1e-5);
}

TEST_F(Walkers, AnIdleAnimalStandsUntilAShotAndThenRunsThereInEveryStep) {
  load_ground(Vec3(8, 0, 0));
  auto* herd = with<game::Idle_Walk>(Vec3(0, 0, 0));
  rt::Object* deer = &herd->object();
  steps(50);
  EXPECT_LT(flat_distance(deer->transform().position(), Vec3(0, 0, 0)), 1e-3);
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Idle");

  Weapon::idel_toWalk = true;  // the player's first shot
  steps(1);
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Run");
  EXPECT_LT(flat_distance(destination(deer), path->transform().position()), 0.1f);
  ASSERT_TRUE(walk_to(deer, path->transform().position(), 0.3f));

  // Arrived, it is still sent the run and the destination in every step.
  animation_of(deer)->play("Idle");
  agent_of(deer)->set_destination(Vec3(-5, 0, -5));
  steps(1);
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Run");
  EXPECT_LT(flat_distance(destination(deer), path->transform().position()), 0.1f);
}

struct IdleFlagsCase {
  bool shot;     // idel_toWalk of Weapon
  bool stopped;  // stoped of Weapon
  bool runs;
  bool frozen;
};

void PrintTo(const IdleFlagsCase& c, std::ostream* out) {
  *out << (c.shot ? "shot" : "no shot") << (c.stopped ? ", stopped" : "");
}

class IdleFlags : public Walkers, public ::testing::WithParamInterface<IdleFlagsCase> {};

// The shot flag wins: only a stop without a shot freezes the herd.
TEST_P(IdleFlags, TheShotFlagIsTestedBeforeTheStopFlag) {
  const IdleFlagsCase c = GetParam();
  load_ground();
  rt::Object* deer = &with<game::Idle_Walk>(Vec3(0, 0, 0))->object();
  steps(1);
  Weapon::idel_toWalk = c.shot;
  Weapon::stoped = c.stopped;
  steps(1);
  EXPECT_EQ(animation_of(deer)->playing_clip() == "Run", c.runs);
  EXPECT_EQ(agent_of(deer)->has_path() || agent_of(deer)->path_pending(), c.runs);
  if (c.frozen) {
    expect_frozen<game::Idle_Walk>(deer);
  } else {
    expect_moving<game::Idle_Walk>(deer);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, IdleFlags,
                         ::testing::Values(IdleFlagsCase{false, false, false, false},
                                           IdleFlagsCase{true, false, true, false},
                                           IdleFlagsCase{false, true, false, true},
                                           IdleFlagsCase{true, true, true, false}),
                         [](const auto& info) {
                           return std::string(info.param.shot ? "Shot" : "NoShot") +
                                  (info.param.stopped ? "Stopped" : "");
                         });

struct WalkerFlagsCase {
  bool isstop;
  bool strt;
  bool steers;  // gets the new destination
  bool frozen;
};

void PrintTo(const WalkerFlagsCase& c, std::ostream* out) {
  *out << (c.isstop ? "stopped" : "moving") << (c.strt ? ", started" : "");
}

class WalkerFlags : public Walkers, public ::testing::WithParamInterface<WalkerFlagsCase> {};

// The two flags are tested one after the other: a walker may take its new destination and
// freeze in the same step.
TEST_P(WalkerFlags, StopSteeringAndFreezeAreSeparateFlags) {
  const WalkerFlagsCase c = GetParam();
  load_ground(Vec3(8, 0, 0));
  rt::Object* walker = &with<game::agantMove>(Vec3(0, 0, 0))->object();
  steps(2);
  EXPECT_LT(flat_distance(destination(walker), Vec3(8, 0, 0)), 0.1f) << "walks at once";
  path->transform().set_position(Vec3(-8, 0, 4));
  game::agantMove::isstop = c.isstop;
  game::agantMove::strt = c.strt;
  steps(1);
  const Vec3 expected = c.steers ? Vec3(-8, 0, 4) : Vec3(8, 0, 0);
  EXPECT_LT(flat_distance(destination(walker), expected), 0.1f);
  if (c.frozen) {
    expect_frozen<game::agantMove>(walker);
  } else {
    expect_moving<game::agantMove>(walker);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, WalkerFlags,
                         ::testing::Values(WalkerFlagsCase{false, false, true, false},
                                           WalkerFlagsCase{true, false, false, false},
                                           WalkerFlagsCase{false, true, true, true},
                                           WalkerFlagsCase{true, true, false, true}),
                         [](const auto& info) {
                           return std::string(info.param.isstop ? "Isstop" : "Steering") +
                                  (info.param.strt ? "Strt" : "");
                         });

// One class whose newcomers clear the stop flags the bullet-camera shot raised.
struct NewcomerCase {
  const char* name;
  std::function<void(rt::Object*)> add;
  std::function<void()> raise_flags;
  std::function<bool()> flags_clear;
  std::function<bool(rt::Object*)> frozen;
  bool walks;  // the first one walks on (an idle animal stands until a shot)
};

void PrintTo(const NewcomerCase& c, std::ostream* out) {
  *out << c.name;
}

class Newcomers : public Walkers, public ::testing::WithParamInterface<NewcomerCase> {};

// The newcomer's first frame comes before the next fixed step of the others, so those that had
// not frozen yet go on moving.
TEST_P(Newcomers, AnAnimalEnteringAfterTheShotClearsItsClassFlags) {
  const NewcomerCase& c = GetParam();
  load_ground(Vec3(20, 0, 0));
  rt::Object* first = animal("First", Vec3(0, 0, 0));
  c.add(first);
  steps(5);
  c.raise_flags();
  c.add(animal("Newcomer", Vec3(0, 0, 4)));
  steps(1);
  EXPECT_TRUE(c.flags_clear());
  EXPECT_FALSE(c.frozen(first));
  const Vec3 before = first->transform().position();
  steps(10);
  EXPECT_EQ(flat_distance(first->transform().position(), before) > 0.2f, c.walks);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStopFlag, Newcomers,
    ::testing::Values(
        NewcomerCase{
            "Attacking", [](rt::Object* o) { o->add_component<game::Attacking>(); },
            [] { game::Attacking::isstop = true; }, [] { return !game::Attacking::isstop; },
            [](rt::Object* o) { return !o->get_component<game::Attacking>()->enabled(); }, true},
        NewcomerCase{"agantMove", [](rt::Object* o) { o->add_component<game::agantMove>(); },
                     [] { game::agantMove::isstop = game::agantMove::strt = true; },
                     [] { return !game::agantMove::isstop && !game::agantMove::strt; },
                     [](rt::Object* o) { return !o->get_component<game::agantMove>()->enabled(); },
                     true},
        NewcomerCase{
            "Idle_Walk", [](rt::Object* o) { o->add_component<game::Idle_Walk>(); },
            [] { Weapon::stoped = true; }, [] { return !Weapon::stoped && !Weapon::idel_toWalk; },
            [](rt::Object* o) { return !o->get_component<game::Idle_Walk>()->enabled(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReachCase {
  const char* name;
  Vec3 lion;  // "path" stands at the origin
  bool attacks;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
  *out << c.name;
}

class PredatorReach : public Walkers, public ::testing::WithParamInterface<ReachCase> {};

// Without a walkable mesh the predator stands still, so its distance stays what the case says.
TEST_P(PredatorReach, FailsTheMissionInEveryStepWhileCloserThanTenUnits) {
  const ReachCase c = GetParam();
  path = path_point(Vec3(0));
  rt::Object* lion = animal("Lion", c.lion);
  auto* attacker = lion->add_component<game::Attacking>();
  steps(1);
  for (int i = 0; i < 5; ++i) {
    GameManager::isfailed = false;  // as the mission controller consumes it
    steps(1);
    EXPECT_EQ(GameManager::isfailed, c.attacks) << "step " << i;
  }
  EXPECT_FLOAT_EQ(attacker->distance, rt::length(c.lion));
  EXPECT_EQ(animation_of(lion)->playing_clip() == "Attack", c.attacks);
}

INSTANTIATE_TEST_SUITE_P(Distances, PredatorReach,
                         ::testing::Values(ReachCase{"AtTen", Vec3(0, 0, 10), false},
                                           ReachCase{"Within", Vec3(0, 0, 9.99f), true},
                                           ReachCase{"TenAcrossAHeight", Vec3(0, 8, 6), false},
                                           ReachCase{"HeightCounts", Vec3(0, 7.99f, 6), true},
                                           ReachCase{"Far", Vec3(30, 0, 0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walkers, APredatorFreezesOnItsStopFlagEvenWithoutAPath) {
  rt::Object* lion = animal("Lion", Vec3(0, 0, 5));
  lion->add_component<game::Attacking>();
  steps(1);
  steps(5);
  EXPECT_FALSE(GameManager::isfailed);
  game::Attacking::isstop = true;
  steps(1);
  expect_frozen<game::Attacking>(lion);
}

// A camera shot that misses gives the hunt back: every animal it froze walks, charges, patrols
// or runs on from where it stood.
TEST_F(Walkers, AThawAfterAMissedCameraShotSetsEveryFrozenAnimalMovingAgain) {
  load_ground(Vec3(20, 0, 0));
  rt::Object* walker = &with<game::agantMove>(Vec3(0, 0, 0), "Walker")->object();
  rt::Object* lion = &with<game::Attacking>(Vec3(0, 0, 6), "Lion")->object();
  auto* patrol = with<game::RandomPetroling>(Vec3(0, 0, -6), "Patrol");
  patrol->points = {point("A", Vec3(-15, 0, -6)), point("B", Vec3(-15, 0, 6))};
  rt::Object* runner = &with<game::Idle_Walk>(Vec3(0, 0, 12), "Runner")->object();
  Weapon::idel_toWalk = true;
  steps(5);
  Weapon::idel_toWalk = false;  // what the camera shot raises and lowers
  Weapon::stoped = game::agantMove::isstop = game::agantMove::strt = true;
  game::Attacking::isstop = GameManager::isstop = true;
  steps(1);
  expect_frozen<game::agantMove>(walker);
  expect_frozen<game::Attacking>(lion);
  expect_frozen<game::RandomPetroling>(&patrol->object());
  expect_frozen<game::Idle_Walk>(runner);

  Weapon::idel_toWalk = true;  // the miss gives back the flags from before the shot
  Weapon::stoped = game::agantMove::isstop = game::agantMove::strt = false;
  game::Attacking::isstop = GameManager::isstop = false;
  game::thaw_frozen_animals();
  expect_moving<game::agantMove>(walker);
  expect_moving<game::Attacking>(lion);
  expect_moving<game::RandomPetroling>(&patrol->object());
  expect_moving<game::Idle_Walk>(runner);
  std::vector<Vec3> before;
  for (rt::Object* o : {walker, lion, &patrol->object(), runner})
    before.push_back(o->transform().position());
  steps(20);
  int i = 0;
  for (rt::Object* o : {walker, lion, &patrol->object(), runner})
    EXPECT_GT(flat_distance(o->transform().position(), before[i++]), 0.2f) << o->name();
}

}  // namespace
