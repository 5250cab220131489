// Explosives: the timed detonation as a delayed call named "Detonate" in every mode, collision
// detonation, and the blast: damage to each Health collider in the radius, the push that falls off
// to nothing at the radius, the effect, and a blast repeated within one frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "missions/game_manager.h"
#include "projectiles/explosive.h"
#include "runtime/core/engine.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "targets/receivers.h"
#include "tests/fixtures/projectile_fixture.h"

namespace {

using game::Detonation;
using game::Explosive;
using game::GameManager;

// The tests share one bomb whose numbers make a blast easy to read from the outcome: damage 40
// takes a Health of 100 to 60 after one blast and to 20 after two. A test changes fields on
// `explosive` before the first frame, because that frame is when the timed call is armed.
class ExplosiveTest : public fixtures::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    boom = templ("Boom");
    bomb = make("Bomb");
    explosive = bomb->add_component<Explosive>();
    explosive->Effect = boom;
    explosive->damage = 40;
    explosive->blastRadius = 5;
    explosive->lifeTime = 1;
    // The count is static, so it is set anew for each test. Ten leaves room to see it drop by one
    // on a death.
    GameManager::enemcount = 10;
  }
  // A box with a Health of `hp`, its near face toward the bomb `distance` away along +x.
  game::Health* receiver(float distance, int hp = 100) {
    // The box is 1 wide, so its centre goes half a unit beyond the near face. receiver(4.9f) is
    // centred at 5.4, outside the radius of 5, yet its near face still reaches in.
    rt::Object* o = box("Target", "Deer", {distance + 0.5f, 0, 0});
    auto* h = o->add_component<game::Health>();
    h->HP = hp;
    return h;
  }
  // Takes the centre, unlike receiver(), which takes the near face: body_at(3) has its near face
  // at 2.5.
  rt::RigidBody* body_at(float x) {
    rt::Object* o = box("Crate", "Untagged", {x, 0, 0});
    auto* rb = o->add_component<rt::RigidBody>();
    rb->use_gravity = false;
    return rb;
  }

  rt::Object* boom = nullptr;
  rt::Object* bomb = nullptr;
  Explosive* explosive = nullptr;
};

// The enumerator's value is the index into the name table, so the two must keep the same order,
// counting from 0 without gaps.
const char* mode_name(Detonation mode) {
  return rt::EnumNames<Detonation>::names[static_cast<int>(mode)];
}

// Each mode, as the tests' names show it.
struct TimedCase {
  Detonation mode;
};

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of the case
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const TimedCase& c, std::ostream* out) {
  *out << mode_name(c.mode);
}

class TimedDetonation : public ExplosiveTest, public ::testing::WithParamInterface<TimedCase> {};

// The checks bracket the lifetime of 1 s: the first frame and 0.9 s end near 0.92 s with nothing
// gone off, and another 0.14 s ends near 1.06 s with one blast done. The mode makes no difference
// to this timer.
TEST_P(TimedDetonation, EveryModeGoesOffWhenItsLifetimeRunsOut) {
  explosive->detonation = GetParam().mode;
  game::Health* h = receiver(2);
  frames(1);
  EXPECT_TRUE(explosive->is_invoking("Detonate")) << "a delayed call by name";
  run_for(0.9);
  EXPECT_EQ(count_named("Boom"), 0);
  EXPECT_EQ(h->HP, 100);
  run_for(0.14);
  EXPECT_EQ(count_named("Boom"), 1);
  EXPECT_EQ(h->HP, 60);
  EXPECT_FALSE(rt::find("Bomb"));
}

INSTANTIATE_TEST_SUITE_P(Explosive, TimedDetonation,
                         ::testing::Values(TimedCase{Detonation::TimeBased},
                                           TimedCase{Detonation::CollisionBased},
                                           TimedCase{Detonation::DetonatorBased}));

// The call has to be pending before it can be cancelled, hence the frame beforehand. The wait of 2
// s is twice the lifetime, so a call that had survived would show.
TEST_F(ExplosiveTest, CancellingTheDelayedCallDefusesIt) {
  frames(1);
  explosive->cancel_invoke("Detonate");
  run_for(2);
  EXPECT_EQ(count_named("Boom"), 0);
  EXPECT_TRUE(rt::find("Bomb"));
}

struct CollisionCase {
  Detonation mode;
  bool on_contact;
};

void PrintTo(const CollisionCase& c, std::ostream* out) {
  *out << mode_name(c.mode) << (c.on_contact ? " on contact" : " apart");
}

class CollisionDetonation : public ExplosiveTest,
                            public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionDetonation, OnlyCollisionBasedGoesOffOnContact) {
  const CollisionCase c = GetParam();
  explosive->detonation = c.mode;
  // Far longer than the half second the test runs, so an effect seen here can come from the
  // contact alone and not from the timer.
  explosive->lifeTime = 5;
  bomb->add_component<rt::SphereCollider>()->radius = 0.2f;
  auto* rb = bomb->add_component<rt::RigidBody>();
  rb->use_gravity = false;
  // The wall is 0.5 thick around z = 3, so its face is at 2.75. A sphere of radius 0.2 touches it
  // with its centre at 2.55, which takes 0.255 s at a speed of 10.
  box("Wall", "Untagged", {0, 0, 3}, {4, 4, 0.5f});
  frames(1);
  rb->set_velocity({0, 0, 10});
  run_for(0.5);  // the wall is met after about 0.26 s
  EXPECT_EQ(count_named("Boom"), c.on_contact ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Explosive, CollisionDetonation,
                         ::testing::Values(CollisionCase{Detonation::TimeBased, false},
                                           CollisionCase{Detonation::CollisionBased, true},
                                           CollisionCase{Detonation::DetonatorBased, false}));

// Declared ahead because the case type names the fixture in its builder's signature, while the
// fixture in turn takes the case type as its parameter.
class BlastDamage;

// A case carries a function instead of a finished target because gtest creates the parameters
// before the fixture of a test exists. The test body calls it once SetUp has run.
struct DamageCase {
  const char* name;
  // Builds the target and returns the Health to watch.
  std::function<game::Health*(BlastDamage&)> build;
  int hp_after;
  int deaths;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

// The using-declarations make these helpers public, since the builder lambdas in the case list are
// not members of the fixture and could not call protected ones.
class BlastDamage : public ExplosiveTest, public ::testing::WithParamInterface<DamageCase> {
 public:
  using ExplosiveTest::box;
  using ExplosiveTest::make;
  using ExplosiveTest::receiver;
};

TEST_P(BlastDamage, EachHealthColliderInTheRadiusLosesTheDamage) {
  const DamageCase& c = GetParam();
  game::Health* h = c.build(*this);
  // Detonate is called directly with no frame in between, so the positions the builder has just
  // set are handed to the physics world here.
  physics->sync_transforms();
  explosive->Detonate();
  EXPECT_EQ(h->HP, c.hp_after);
  // Compared as an absolute value, so the counter has to stand at zero when the test begins.
  EXPECT_EQ(GameManager::bodyshot, c.deaths);
  EXPECT_EQ(GameManager::enemcount, 10 - c.deaths);
}

INSTANTIATE_TEST_SUITE_P(
    Explosive, BlastDamage,
    ::testing::Values(
        DamageCase{"Inside", [](BlastDamage& t) { return t.receiver(2); }, 60, 0},
        DamageCase{"ReachingIntoTheRadius", [](BlastDamage& t) { return t.receiver(4.9f); }, 60, 0},
        DamageCase{"Outside", [](BlastDamage& t) { return t.receiver(5.1f); }, 100, 0},
        DamageCase{"TwoCollidersTwice",
                   [](BlastDamage& t) {
                     // The sphere joins the box on the same object, so the blast meets this Health
                     // once per collider: 100 - 40 - 40 = 20.
                     game::Health* h = t.receiver(2);
                     h->object().add_component<rt::SphereCollider>()->center = {0, 1, 0};
                     return h;
                   },
                   20, 0},
        DamageCase{"HealthOnTheParentIsNotFound",
                   [](BlastDamage& t) {
                     // The collider sits on the child and the Health on its parent. The blast
                     // looks at the collider's own object, so the parent keeps its 100.
                     rt::Object* animal = t.make("Animal");
                     auto* h = animal->add_component<game::Health>();
                     rt::Object* part = t.make("Leg", animal);
                     part->transform().set_position({2, 0, 0});
                     part->add_component<rt::BoxCollider>();
                     return h;
                   },
                   100, 0},
        DamageCase{"DownToExactlyZeroDies", [](BlastDamage& t) { return t.receiver(2, 40); }, 0, 1},
        DamageCase{"AlreadyDeadLosesMoreButDoesNotDieAgain",
                   [](BlastDamage& t) {
                     // Health goes on falling, 0 - 40 = -40, but the dead flag keeps the kill from
                     // being counted a second time.
                     game::Health* h = t.receiver(2, 0);
                     h->dead = true;
                     return h;
                   },
                   -40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  float x;      // the crate's centre; its near face is 0.5 closer
  float speed;  // force 10 x (1 - distance / radius 5) on a crate of 1 kg
};

void PrintTo(const PushCase& c, std::ostream* out) {
  *out << c.name;
}

class BlastPush : public ExplosiveTest, public ::testing::WithParamInterface<PushCase> {};

// The whole length of the velocity is compared, not its x part, because the push also has an
// upward share. Where the expected speed is 0 there is no direction to check.
TEST_P(BlastPush, FallsOffLinearlyToNothingAtTheRadius) {
  const PushCase c = GetParam();
  explosive->force = 10;
  rt::RigidBody* rb = body_at(c.x);
  explosive->Detonate();
  EXPECT_NEAR(rt::length(rb->velocity()), c.speed, 0.02f);
  if (c.speed > 0) {
    EXPECT_GT(rb->velocity().x, 0) << "away from the centre";
    EXPECT_GT(rb->velocity().y, 0) << "the upward modifier lifts it";
  }
}

// Distance is taken to the near face, not to the centre. Near: 3 - 0.5 = 2.5, so 10 x (1 - 2.5 /
// 5) = 5. Farther: 3.5 gives 10 x 0.3 = 3. A centre at 5.5 puts the face exactly on the radius,
// where the push is already 0.
INSTANTIATE_TEST_SUITE_P(Explosive, BlastPush,
                         ::testing::Values(PushCase{"Near", 3, 5}, PushCase{"Farther", 4, 3},
                                           PushCase{"AtTheRadius", 5.5f, 0},
                                           PushCase{"BeyondTheRadius", 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture leaves `force` at its default. The crate is well inside the radius, at a distance
// where a force of 10 would give it a speed of 5, so standing still is down to the force and not
// to the range.
TEST_F(ExplosiveTest, WithNoForceItDamagesButPushesNothing) {
  game::Health* h = receiver(1);
  rt::RigidBody* rb = body_at(3);
  explosive->Detonate();
  EXPECT_EQ(h->HP, 60);
  EXPECT_EQ(rb->velocity(), rt::Vec3(0));
}

// Detonate does not remove the bomb at once; it goes when the next frame has run. The second call
// therefore still finds a live component and does everything again: 100 to 60 to 20, with two
// effects.
TEST_F(ExplosiveTest, ASecondCallInTheSameFrameRepeatsTheWholeBlastAndTheTimerDiesWithIt) {
  game::Health* h = receiver(2);
  frames(1);  // armed
  explosive->Detonate();
  explosive->Detonate();
  EXPECT_EQ(h->HP, 20);
  EXPECT_EQ(count_named("Boom"), 2);
  frames(1);
  EXPECT_FALSE(rt::find("Bomb"));
  run_for(2);
  EXPECT_EQ(count_named("Boom"), 2) << "the pending timed call went with the object";
  EXPECT_EQ(h->HP, 20);
}

// The method is looked up by its string name, so renaming it in the class would still compile and
// yet break callers that use the name.
TEST_F(ExplosiveTest, ContentReachesDetonateByName) {
  game::Health* h = receiver(2);
  EXPECT_TRUE(rt::call_method(*explosive, "Detonate"));
  EXPECT_EQ(h->HP, 60);
}

}  // namespace
