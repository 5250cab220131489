// The bullet-camera bullet: one ray per frame as long as that frame's travel, what a hit does to
// animals and to everything else, homing with its two passes, the detonation distance, the
// lifetime, and the speed schedule of its own routines and of ExplossionTruw.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "missions/game_manager.h"
#include "missions/saved_progress.h"
#include "projectiles/bullet_script.h"
#include "projectiles/explossion_truw.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/physics/colliders.h"
#include "targets/receivers.h"
#include "tests/fixtures/projectile_fixture.h"

namespace {

using game::BulletScript;
using game::GameManager;

// Tests configure the template through `script` and then call fire(), because spawning copies the
// template: a change to `script` after that does not reach a bullet in flight. Templates bear the
// names of their copies, so the counts of "Blood" and "Spark" rely on templates staying out of the
// scene's active objects.
class BulletTest : public fixtures::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    bullet_templ = templ("Bullet");
    script = bullet_templ->add_component<BulletScript>();
    script->speed = 100;  // 2 units in a frame of 0.02 s
    // -1 has all bits set, so the ray accepts whatever layer a target is on; a mask of 0 makes it
    // miss everything.
    script->layerMask = -1;
    blood = templ("Blood");
    spark = templ("Spark");
    script->BloodEffects = blood;
    script->hitEffect = spark;
    frames(1);  // so the frame delta that the bullet's first step reads is 0.02 s
  }
  // A bullet at the origin flying along +z, as the bullet-camera shot spawns it.
  BulletScript* fire() {
    // Spawning already runs the bullet's first step, with its ray, its homing and its travel. The
    // returned bullet may therefore have hit something and be waiting for removal, which is why
    // tests that run frames afterwards hold it in an rt::Ref and test that before use.
    return rt::spawn(*bullet_templ, rt::Vec3(0), rt::identity_rotation())
        ->get_component<BulletScript>();
  }
  // A thin wall across the flight path whose near face is 0.01 before `z`.
  rt::Object* wall(float z, const std::string& tag = "Untagged") {
    return box("Wall", tag, {0, 0, z}, {4, 4, 0.02f});
  }
  // Returns null when no active object has the name. The walk goes on after a match, so the
  // `!found` test is what keeps the first one.
  rt::Object* first_named(const std::string& name) {
    rt::Object* found = nullptr;
    rt::for_each_active_object([&](rt::Object& o) {
      if (!found && o.name() == name) found = &o;
    });
    return found;
  }

  rt::Object* bullet_templ = nullptr;
  // The component on the template, not the one on a bullet in flight.
  BulletScript* script = nullptr;
  rt::Object* blood = nullptr;
  rt::Object* spark = nullptr;
};

// `wall_z` is the wall's centre, so the surface the ray meets lies at wall_z - 0.01. `hit_frame`
// counts the frames run after creation up to and including the one that hits.
struct RayCase {
  const char* name;
  float wall_z;
  int hit_frame;  // 0: the ray cast when the bullet is created
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages, in place of a dump of the struct's bytes.
void PrintTo(const RayCase& c, std::ostream* out) {
  *out << c.name;
}

class FlightRay : public BulletTest, public ::testing::WithParamInterface<RayCase> {};

// The step at creation covers z 0 to 2, the next frame 2 to 4, the one after 4 to 6. A wall at
// 2.05 has its face at 2.04, so the first ray falls short and frame 1 hits; at 3.98 the face is at
// 3.97, still inside frame 1; at 4.03 it is at 4.02 and has to wait for frame 2.
TEST_P(FlightRay, TestsExactlyEachFramesTravel) {
  const RayCase c = GetParam();
  rt::Object* target = wall(c.wall_z, "Deer");
  auto* body = target->add_component<game::Health>();
  // High enough to survive the hit, so the 4000 expected at the end also shows that the bullet
  // struck once and not twice.
  body->HP = 5000;
  const float near_face = c.wall_z - 0.01f;
  rt::Ref<BulletScript> bullet = fire();
  // The checks come before the frame is run, so they describe the bullet after `frame` + 1 steps.
  // The last pass runs the frame of the hit, after which the bullet may no longer be read.
  for (int frame = 0; frame < c.hit_frame; ++frame) {
    ASSERT_TRUE(bullet) << "frame " << frame;
    EXPECT_NEAR(bullet->transform().position().z, 2.0f * (frame + 1), 1e-4f) << "frame " << frame;
    EXPECT_EQ(body->HP, 5000) << "nothing beyond the travel is hit, frame " << frame;
    frames(1);
  }
  // A hit at creation leaves the bullet marked for removal but still readable until a frame ends,
  // so this is the one case where its resting place can be checked directly. The other cases infer
  // the hit point from the blood.
  if (c.hit_frame == 0) {
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->transform().position().z, near_face, 1e-3f) << "placed at the hit point";
    EXPECT_TRUE(bullet->object().is_pending_destroy());
    EXPECT_FALSE(bullet->enabled()) << "no further flight step";
    frames(1);
  }
  EXPECT_FALSE(bullet) << "gone at the end of the frame of the hit";
  EXPECT_EQ(body->HP, 4000);
  rt::Object* splash = first_named("Blood");
  ASSERT_TRUE(splash);
  EXPECT_NEAR(splash->transform().position().z, near_face, 1e-3f);
  EXPECT_EQ(count_named("Blood"), 1);
}

INSTANTIATE_TEST_SUITE_P(Bullet, FlightRay,
                         ::testing::Values(RayCase{"InsideTheFirstTravel", 1.0f, 0},
                                           RayCase{"JustBeyondTheFirstTravel", 2.05f, 1},
                                           RayCase{"AtTheEndOfTheSecondTravel", 3.98f, 1},
                                           RayCase{"JustBeyondTheSecondTravel", 4.03f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall stands in the path of the first ray. Two units at creation and two in each of the two
// frames give z = 6, so the bullet went straight through.
TEST_F(BulletTest, WithoutALayerTheRayHitsNothing) {
  script->layerMask = 0;
  wall(1.0f);
  rt::Ref<BulletScript> bullet = fire();
  frames(2);
  ASSERT_TRUE(bullet);
  EXPECT_NEAR(bullet->transform().position().z, 6.0f, 1e-4f);
}

TEST_F(BulletTest, AtTimeScaleZeroItNeitherMovesNorHitsNorAges) {
  rt::set_time_scale(0);
  // The bullet's first step reads the delta of the last frame run, so one frame has to pass at
  // scale zero before the spawn; otherwise that step would still use 0.02 s and reach the wall.
  frames(1);
  rt::Object* target = wall(1.0f);
  rt::Ref<BulletScript> bullet = fire();
  // Longer than the 2.6 s by which an ordinary bullet has changed its speed to 50, so an unchanged
  // speed of 100 below shows that the wait stood still.
  run_for(5);
  ASSERT_TRUE(bullet) << "the lifetime wait does not elapse";
  EXPECT_EQ(bullet->transform().position(), rt::Vec3(0));
  EXPECT_FALSE(bullet->hit.object == target);
  EXPECT_FLOAT_EQ(bullet->speed, 100) << "the slow-down waits do not elapse";
}

struct TagCase {
  const char* tag;
  bool ground_animal;
};

void PrintTo(const TagCase& c, std::ostream* out) {
  *out << c.tag;
}

class BulletHit : public BulletTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(BulletHit, OnlyGroundAnimalsBleedSlowTheGameAndLoseAThousand) {
  const TagCase c = GetParam();
  rt::Object* target = wall(1.0f, c.tag);
  auto* body = target->add_component<game::Health>();
  // One hit leaves 500, so the animal survives. The slow motion and the species panel are thus
  // shown to come from the hit itself and not from a kill.
  body->HP = 1500;
  rt::Ref<BulletScript> bullet = fire();
  EXPECT_TRUE(bullet->object().is_pending_destroy()) << "any hit ends the bullet";
  EXPECT_FLOAT_EQ(rt::time_scale(), c.ground_animal ? 0.3f : 1.0f);
  // Checks the other species as well as the one hit, so a bullet that raised a wrong or an
  // additional panel fails. The std::string makes the comparison one of text; two `const char*`
  // would compare addresses.
  for (const char* species : {"Deer", "Beer", "Lion", "Tiger", "Sheep", "Crow"}) {
    const bool own = c.ground_animal && std::string(species) == c.tag;
    EXPECT_EQ(*GameManager::species_flag(species), own) << species << " panel";
  }
  EXPECT_EQ(count_named("Blood"), c.ground_animal ? 1 : 0);
  EXPECT_EQ(body->HP, c.ground_animal ? 500 : 1500);
}

// "Crow" has a panel flag yet gets no damage from the bullet, and "deer" shows that the tag is
// matched with its case.
INSTANTIATE_TEST_SUITE_P(Bullet, BulletHit,
                         ::testing::Values(TagCase{"Deer", true}, TagCase{"Beer", true},
                                           TagCase{"Lion", true}, TagCase{"Tiger", true},
                                           TagCase{"Sheep", true}, TagCase{"Crow", false},
                                           TagCase{"Untagged", false}, TagCase{"deer", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

struct HeadCase {
  const char* species;
  bool ground_animal;
};

void PrintTo(const HeadCase& c, std::ostream* out) {
  *out << c.species;
}

class BulletOnAHead : public BulletTest, public ::testing::WithParamInterface<HeadCase> {};

// Heads stay untagged (escape zones and spawners count tagged roots), so a bullet that meets one
// must read the tag of the animal above it: before, it stopped at the head and did nothing.
TEST_P(BulletOnAHead, KillsItsAnimalWithTheHeadShotRewardInSlowMotion) {
  const HeadCase c = GetParam();
  rt::Object* animal = box("Animal", c.species, {3, 0, 3}, {1, 1, 2});  // off the flight path
  animal->add_component<game::Health>();
  rt::Object* head = make("Head", animal);
  // A world position, though the head is a child of the animal at x = 3. The 0.4 box has its near
  // face at z = 1.3, within the 2 units of the first ray, while the animal's own box begins at x =
  // 2.5 and cannot be what is hit.
  head->transform().set_position({0, 0, 1.5f});
  head->add_component<rt::BoxCollider>()->size = rt::Vec3(0.4f);
  auto* head_receiver = head->add_component<game::HeadShot>();
  // The ray is cast inside fire() with no frame run before it, so the physics scene must already
  // have the head where it was just placed.
  physics->sync_transforms();
  GameManager::enemcount = 1;
  // The balance is compared as a difference, so the test does not depend on the coins held at the
  // start.
  const int coins = game::progress::coins();
  fire();  // the first ray meets the head
  // Read before the next frame: a kill removes the animal together with its head at the end of
  // that frame, and `head_receiver` would then dangle.
  EXPECT_EQ(head_receiver->dead, c.ground_animal);
  EXPECT_EQ(GameManager::enemcount, c.ground_animal ? 0 : 1);
  EXPECT_EQ(GameManager::headshot, c.ground_animal ? 1 : 0);
  // The root carries a Health too, but its removal along with the head must not be counted as a
  // second kind of kill.
  EXPECT_EQ(GameManager::bodyshot, 0);
  EXPECT_EQ(game::progress::coins() - coins, c.ground_animal ? 100 : 0);
  EXPECT_FLOAT_EQ(rt::time_scale(), c.ground_animal ? 0.3f : 1.0f);
  frames(1);
  EXPECT_EQ(count_named("Animal"), c.ground_animal ? 0 : 1) << "the whole animal goes";
  for (const char* species : {"Deer", "Beer", "Lion", "Tiger", "Sheep", "Crow"}) {
    const bool own = c.ground_animal && std::string(species) == c.species;
    EXPECT_EQ(*GameManager::species_flag(species), own) << species << " panel";
  }
}

INSTANTIATE_TEST_SUITE_P(Bullet, BulletOnAHead,
                         ::testing::Values(HeadCase{"Deer", true}, HeadCase{"Beer", true},
                                           HeadCase{"Tiger", true}, HeadCase{"Crow", false}),
                         [](const auto& info) { return std::string(info.param.species); });

// The `_after` values are the HP expected after one bullet, and the last two the kill counters.
// `head_after` is compared only when `has_head` is set.
struct ReceiverCase {
  const char* name;
  bool body_dead;  // the body receiver died before the bullet came
  int body_hp;
  bool has_head;
  int body_after, head_after;
  int bodyshot, headshot;
};

void PrintTo(const ReceiverCase& c, std::ostream* out) {
  *out << c.name;
}

class BulletReceivers : public BulletTest, public ::testing::WithParamInterface<ReceiverCase> {};

// In the first case both receivers sit on one object, both go from 100 to -900 and both count a
// kill. In the second the HP still falls, from 0 to -1000, but the `dead` flag set beforehand
// keeps the body counter at 0.
TEST_P(BulletReceivers, EachReceiverOnTheHitObjectLosesAThousandAndDiesOnce) {
  const ReceiverCase c = GetParam();
  rt::Object* target = wall(1.0f, "Deer");
  auto* body = target->add_component<game::Health>();
  body->HP = c.body_hp;
  body->dead = c.body_dead;
  game::HeadShot* head = c.has_head ? target->add_component<game::HeadShot>() : nullptr;
  fire();
  // No frame is run after fire(), so the receivers are still there to be read although the hit has
  // killed them.
  EXPECT_EQ(body->HP, c.body_after);
  if (head) {
    EXPECT_EQ(head->HP, c.head_after);
  }
  EXPECT_EQ(GameManager::bodyshot, c.bodyshot);
  EXPECT_EQ(GameManager::headshot, c.headshot);
}

INSTANTIATE_TEST_SUITE_P(
    Bullet, BulletReceivers,
    ::testing::Values(ReceiverCase{"BodyAndHead", false, 100, true, -900, -900, 1, 1},
                      ReceiverCase{"AnAlreadyDeadBody", true, 0, false, -1000, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A slow bullet casts short rays, which start a few millimetres before the surface they are about
// to meet; one such hit missed was a bullet that flew on inside the animal and out of it unhurt.
// A thousand slow bullets from every side, near and far, at the body and at the head of a
// deer-sized target: every one strikes it.
TEST_F(BulletTest, NoSlowBulletPassesThroughAnAnimalAtAnyRangeOrOffset) {
  rt::Object* deer = box("Deer", "Deer", {0, 1, 0}, {0.4f, 0.475f, 1.19f});
  auto* body = deer->add_component<game::Health>();
  rt::Object* head = make("Head", deer);
  head->transform().set_position({0, 1.62f, 0.75f});
  head->add_component<rt::SphereCollider>()->radius = 0.17f;
  auto* head_receiver = head->add_component<game::HeadShot>();
  physics->sync_transforms();
  const float speeds[] = {2, 4, 8, 15, 30, 50};
  int passed_through = 0;
  std::string first_failure;
  for (int i = 0; i < 1000; ++i) {
    // Refilled for each bullet, so that any value below a million is the work of this one, and so
    // large that the target is not killed and stays for the next.
    body->HP = head_receiver->HP = 1000000;
    const bool at_head = i % 3 == 0;
    // The aim point is kept inside the target. For the head the largest offset is 0.12 on both
    // axes, about 0.1697 from the centre and just under the radius of 0.17; for the body the
    // limits 0.18, 0.2 and 0.55 lie within half the box, 0.2, 0.2375 and 0.595. Widening these
    // ranges would produce honest misses.
    const rt::Vec3 aim =
        at_head ? rt::Vec3(rt::random_float(-0.12f, 0.12f), 1.62f + rt::random_float(-0.12f, 0.12f),
                           0.75f)
                : rt::Vec3(rt::random_float(-0.18f, 0.18f), 1 + rt::random_float(-0.2f, 0.2f),
                           rt::random_float(-0.55f, 0.55f));
    const float yaw = rt::random_float(0, 360);
    const float pitch = rt::random_float(-20, 20);
    const rt::Quat facing = rt::euler(pitch, yaw, 0);
    const float speed = speeds[i % 6];
    // The cap lets slow bullets arrive before their own routine sets the speed to 50, which
    // happens between 2.4 and 2.6 s. At 2 units/s the range is at most 2.4, and with the 1.5 added
    // to the start the way is 3.9 units, or 1.95 s.
    const float range = rt::random_float(0.3f, std::min(10.0f, speed * 1.2f));
    script->speed = speed;
    const rt::Vec3 start = aim - facing * rt::vec3::forward * (range + 1.5f);  // outside it
    // Varying the frame length varies the ray length and where the rays start relative to the
    // surface, which is what decides whether a hit could be lost between two rays.
    const double dt = rt::random_float(1.0f / 120, 1.0f / 30);
    rt::Ref<BulletScript> bullet =
        rt::spawn(*bullet_templ, start, facing)->get_component<BulletScript>();
    rt::set_time_scale(1);  // a kill slows the game to 0.3
    // Even at the shortest frame, 1/120 s, 400 frames last 3.3 s, more than the 1.95 s of the
    // longest slow flight. The loop stops early once the bullet is gone.
    for (int f = 0; f < 400 && bullet; ++f)
      frames(1, dt);
    // Either receiver will do, since a bullet aimed at the head may meet the body on its way, and
    // the reverse.
    const bool struck = body->HP < 1000000 || head_receiver->HP < 1000000;
    // The counter rises on a miss alone, because `&&` skips it after a strike, and the
    // post-increment lets just the first miss write the message.
    if (!struck && passed_through++ == 0)
      first_failure = "bullet " + std::to_string(i) + " at " + std::to_string(speed) +
                      " units/s from " + std::to_string(range) + " m, frame " + std::to_string(dt) +
                      " s";
  }
  EXPECT_EQ(passed_through, 0) << "first: " << first_failure;
}

struct HomingCase {
  const char* name;
  float tracking;         // homingTrackingSpeed; the factor of one pass is this x 0.02
  float remaining_share;  // of the angle to the target after one flight step
};

void PrintTo(const HomingCase& c, std::ostream* out) {
  *out << c.name;
}

class Homing : public BulletTest, public ::testing::WithParamInterface<HomingCase> {};

// The target lies 45 degrees to the side. With tracking 25 a pass covers 25 x 0.02 = 0.5 of the
// remaining angle, so two passes leave 0.25 of it, 11.25 degrees. Tracking 200 would give a factor
// of 4, which is clamped to 1 so the bullet does not turn past its target.
TEST_P(Homing, EachFlightStepTurnsByTwoInterpolations) {
  const HomingCase c = GetParam();
  rt::Object* target = make("Target");
  target->transform().set_position({10, 0, 10});
  // Without travel the bullet stays at the origin, and the direction to the target is the same in
  // both passes.
  script->speed = 0;
  script->target = target;
  script->homingTrackingSpeed = c.tracking;
  const rt::Quat facing = rt::look_rotation({10, 0, 10});
  const float before = rt::angle(rt::identity_rotation(), facing);
  BulletScript* bullet = fire();  // the step made at creation already homes
  EXPECT_NEAR(rt::angle(bullet->transform().rotation(), facing), before * c.remaining_share, 0.05f);
  // The wanted rotation is the full turn to the target whatever the tracking speed, even at 0,
  // where the bullet itself does not turn.
  EXPECT_LT(rt::angle(bullet->targetRotation, facing), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Bullet, Homing,
                         ::testing::Values(HomingCase{"HalfEachPass", 25, 0.25f},
                                           HomingCase{"AllTheWay", 50, 0},
                                           HomingCase{"FactorClampedToOne", 200, 0},
                                           HomingCase{"NoTracking", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// `arm` is run on the spawned bullet, since the order of its calls is what some cases test.
// `sqr_in_effect` is the squared distance expected afterwards, and `effects` is 0 for a bullet
// that lives on.
struct DetonationCase {
  const char* name;
  std::function<void(BulletScript&, rt::Transform&)> arm;
  float target_z;
  float sqr_in_effect;
  int effects;
};

void PrintTo(const DetonationCase& c, std::ostream* out) {
  *out << c.name;
}

class DetonationDistance : public BulletTest,
                           public ::testing::WithParamInterface<DetonationCase> {};

TEST_P(DetonationDistance, DetonatesOnlyStrictlyInsideTheDistanceInEffect) {
  const DetonationCase& c = GetParam();
  script->speed = 0;
  // Fired before the target exists, so the step at creation cannot home or detonate; the single
  // frame below makes the first attempt.
  rt::Ref<BulletScript> bullet = fire();
  rt::Object* target = make("Target");
  target->transform().set_position({0, 0, c.target_z});
  c.arm(*bullet, target->transform());
  EXPECT_FLOAT_EQ(bullet->minDistToDetonateSqr, c.sqr_in_effect);
  frames(1);
  EXPECT_EQ(count_named("Spark"), c.effects) << "both passes spawn the effect";
  EXPECT_EQ(!bullet, c.effects > 0);
}

const auto kHome = [](BulletScript& b, rt::Transform& t) { b.SetAsHoming(t); };

// At distance 1 the order of calls decides. SetAsHoming last puts 0.25 back, and 1 is not below
// it; SetDistToDetonate(2) last leaves 4, and 1 is. Assigning `target` directly leaves the square
// at 0, which no distance is strictly below.
INSTANTIATE_TEST_SUITE_P(
    Bullet, DetonationDistance,
    ::testing::Values(DetonationCase{"InsideTheDefault", kHome, 0.4f, 0.25f, 2},
                      DetonationCase{"ExactlyAtTheDefault", kHome, 0.5f, 0.25f, 0},
                      DetonationCase{"SetDistBeforeHomingIsOverwritten",
                                     [](BulletScript& b, rt::Transform& t) {
                                       b.SetDistToDetonate(2);
                                       b.SetAsHoming(t);
                                     },
                                     1.0f, 0.25f, 0},
                      DetonationCase{"SetDistAfterHomingWidensIt",
                                     [](BulletScript& b, rt::Transform& t) {
                                       b.SetAsHoming(t);
                                       b.SetDistToDetonate(2);
                                     },
                                     1.0f, 4.0f, 2},
                      DetonationCase{
                          "ATargetWithoutSetAsHomingNeverDetonates",
                          [](BulletScript& b, rt::Transform& t) { b.target = &t.object(); }, 0.1f,
                          0.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// SetDistToDetonate changes the square alone, 3 becoming 9. Since the plain distance keeps its
// 0.5, a later SetAsHoming restores 0.25.
TEST_F(BulletTest, SetDistToDetonateKeepsTheDistanceAndTheTarget) {
  BulletScript* bullet = fire();
  bullet->SetDistToDetonate(3);
  EXPECT_FLOAT_EQ(bullet->minDistToDetonateSqr, 9);
  EXPECT_FLOAT_EQ(bullet->minDistToDetonate, 0.5f);
  EXPECT_FALSE(bullet->target);
}

enum class Homed { kNever, kTargetAlive, kTargetDestroyed };

struct LifetimeCase {
  const char* name;
  Homed homed;
  int effects;
};

void PrintTo(const LifetimeCase& c, std::ostream* out) {
  *out << c.name;
}

class Lifetime : public BulletTest, public ::testing::WithParamInterface<LifetimeCase> {};

// At 1 unit/s the bullet covers about one unit in its life while the target is 100 away, so it
// cannot detonate by distance and an effect can come from the lifetime alone. That end spawns a
// single effect, against two for a detonation. The checks at 0.9 s and 1.02 s enclose the end at 1
// s.
TEST_P(Lifetime, EndsAfterMaxLifeTimeWithAnEffectOnlyForALiveTarget) {
  const LifetimeCase c = GetParam();
  script->maxLifeTime = 1;
  script->speed = 1;
  rt::Object* target = make("Target");
  target->transform().set_position({100, 0, 0});
  rt::Ref<BulletScript> bullet = fire();
  if (c.homed != Homed::kNever) bullet->SetAsHoming(target->transform());
  run_for(0.5);
  // Halfway through the life, so the bullet has homed on a live target and lost it well before it
  // ends.
  if (c.homed == Homed::kTargetDestroyed) rt::destroy(target);
  run_for(0.4);
  ASSERT_TRUE(bullet);
  EXPECT_EQ(count_named("Spark"), 0);
  run_for(0.12);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(count_named("Spark"), c.effects);
}

INSTANTIATE_TEST_SUITE_P(Bullet, Lifetime,
                         ::testing::Values(LifetimeCase{"NoTarget", Homed::kNever, 0},
                                           LifetimeCase{"LiveTarget", Homed::kTargetAlive, 1},
                                           LifetimeCase{"DestroyedTarget", Homed::kTargetDestroyed,
                                                        0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, ADestroyedTargetLeavesTheBulletFlyingStraight) {
  script->speed = 10;
  rt::Object* target = make("Target");
  target->transform().set_position({50, 0, 50});
  rt::Ref<BulletScript> bullet = fire();
  bullet->SetAsHoming(target->transform());
  frames(5);
  rt::destroy(target);
  frames(1);  // the target goes at the end of this frame, after the bullet turned once more
  // Taken after the last turn, as the reference for the ten frames that follow. Both the facing
  // and the actual path are compared with it, so drifting sideways while facing straight ahead
  // would fail too.
  const rt::Vec3 heading = bullet->transform().forward();
  const rt::Vec3 from = bullet->transform().position();
  frames(10);
  EXPECT_LT(rt::angle(bullet->transform().forward(), heading), 1e-3f);
  EXPECT_LT(rt::angle(bullet->transform().position() - from, heading), 1e-2f);
}

// Where the ExplossionTruw is placed: nowhere, on a child of the bullet, on the bullet itself, or
// on a scene object unrelated to it.
enum class Schedule { kNone, kOnChild, kOnBullet, kElsewhere };

struct Sample {
  double at_s;  // since the bullet was spawned
  float speed;
};

// `samples` must be in ascending order of time, because the test runs the difference from one to
// the next.
struct SpeedCase {
  const char* name;
  Schedule schedule;
  float stopspeed, timer;
  std::vector<Sample> samples;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
  *out << c.name;
}

class SpeedSchedule : public BulletTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedSchedule, TheBulletFliesAtEachSpeedInTurn) {
  const SpeedCase& c = GetParam();
  // 7 differs from the speeds 2, 30, 50 and 100 that the routines set, so reading it means that
  // none of them has written yet.
  script->speed = 7;
  // Nothing can be hit, so the flight lasts through all the samples.
  script->layerMask = 0;
  rt::Object* holder = nullptr;
  if (c.schedule == Schedule::kOnBullet) holder = bullet_templ;
  if (c.schedule == Schedule::kOnChild) {
    // Created in the template store under the bullet's template, so the spawned bullet comes with
    // its own copy of the schedule; an object made in the scene would not be copied along.
    holder = engine->template_store().create_object("Schedule", bullet_templ);
  }
  if (c.schedule == Schedule::kElsewhere) holder = make("Elsewhere");
  if (holder) {
    auto* truw = holder->add_component<game::ExplossionTruw>();
    truw->stopspeed = c.stopspeed;
    truw->timer = c.timer;
  }
  rt::Ref<BulletScript> bullet = fire();
  double elapsed = 0;
  for (const Sample& s : c.samples) {
    run_for(s.at_s - elapsed);
    elapsed = s.at_s;
    ASSERT_TRUE(bullet);
    EXPECT_FLOAT_EQ(bullet->speed, s.speed) << "at " << s.at_s << " s";
  }
}

// In the child case the schedule has set 100 by 2.44 s, and the bullet's own slow-down replaces it
// with 50 by 2.6 s. With a first wait of 2.6 s the schedule writes after the slow-down, yet 50 is
// back at 2.7 s.
INSTANTIATE_TEST_SUITE_P(
    Bullet, SpeedSchedule,
    ::testing::Values(
        SpeedCase{"OwnRoutinesOnly", Schedule::kNone, 0, 0, {{1.0, 7}, {2.4, 7}, {2.6, 50}}},
        SpeedCase{"ScheduleOnAChild",
                  Schedule::kOnChild,
                  0.5f,
                  0.1f,
                  {{0.3, 7}, {0.8, 2}, {1.7, 30}, {2.44, 100}, {2.6, 50}}},
        SpeedCase{"ScheduleOnTheBullet", Schedule::kOnBullet, 0.5f, 0.1f, {{0.8, 2}, {1.7, 30}}},
        SpeedCase{
            "AScheduleStepAfterTheSlowDownHoldsOneFrame", Schedule::kOnChild, 2.6f, 0, {{2.7, 50}}},
        SpeedCase{"AScheduleWithoutABullet", Schedule::kElsewhere, 0.1f, 0, {{0.5, 7}, {2, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
