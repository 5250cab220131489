// The guided missile: the activation delay, steering toward the weapon's lock, its own search by
// tag order, proximity detonation, the fixed-step velocity and acceleration, and the lock-on
// marker drawn in the GUI pass.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "projectiles/explosive.h"
#include "projectiles/missile_guidance.h"
#include "runtime/core/engine.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/render/camera.h"
#include "runtime/render/draw_list.h"
#include "tests/fixtures/projectile_fixture.h"

namespace {

using game::MissileGuidance;

// The missile starts at the origin facing +z, with the view object serving both as main camera and
// as owner. It has no rigid body unless a test adds one, so guidance turns it on the spot and the
// distances to targets stay as they were set.
class MissileTest : public fixtures::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    view = make("View");
    view->set_tag("MainCamera");
    camera = view->add_component<rt::Camera>();
    missile = make("Missile");
    guidance = missile->add_component<MissileGuidance>();
    guidance->owner = view;
  }
  // The tag doubles as the object's name. Searches go by tag, so set_tag is the call that matters
  // to guidance.
  rt::Object* animal(const std::string& tag, rt::Vec3 position) {
    rt::Object* o = make(tag);
    o->set_tag(tag);
    o->transform().set_position(position);
    return o;
  }
  // Compares with the unturned starting rotation; the small threshold keeps rounding from counting
  // as a turn.
  bool turned() const {
    return rt::angle(missile->transform().rotation(), rt::identity_rotation()) > 1e-3f;
  }

  rt::Object* view = nullptr;
  rt::Camera* camera = nullptr;
  rt::Object* missile = nullptr;
  MissileGuidance* guidance = nullptr;
};

// Frame n sees the time (n - 1) x 0.0625, so frame 9 sees exactly 0.5 s and must not steer yet,
// while frame 10 sees 0.5625 s and must. The target lies 45 degrees off the nose, so even one step
// of steering shows.
TEST_F(MissileTest, IsNotGuidedUntilStrictlyAfterTheActivationTime) {
  constexpr double kFrame = 0.0625;  // exact in binary, so the boundary falls on a frame
  guidance->activateTime = 0.5f;
  guidance->target = animal("Deer", {10, 0, 10});
  for (int frame = 1; frame <= 9; ++frame) {  // frame 9 begins at exactly 0.5 s
    engine->run_frame(kFrame);
    // By now the clock has moved to the frame's end, so one frame is taken off to print when it
    // began.
    EXPECT_FALSE(turned()) << "frame " << frame << " at " << engine->time() - kFrame << " s";
  }
  EXPECT_FLOAT_EQ(guidance->startTime, 0);
  engine->run_frame(kFrame);
  EXPECT_TRUE(turned());
}

TEST_F(MissileTest, SteersTowardTheWeaponsLockWithoutAMarker) {
  guidance->activateTime = 0;
  guidance->lockDistance = 400;
  // With a texture and an ample lock distance in place, the missing marker can be put down to the
  // target having come from the weapon.
  guidance->lockedTexture = rt::AssetRef<rt::Image>::wrap(std::make_shared<rt::Image>(8, 8));
  rt::Object* deer = animal("Deer", {20, 0, 20});
  guidance->target = deer;
  const rt::Vec3 to_deer = rt::normalized(deer->transform().position());
  const float before = rt::angle(missile->transform().forward(), to_deer);
  // Two frames make a single turn: the first runs at time 0, which is not strictly after an
  // activation time of 0. The turn closes a fifth of the angle, 10 x 0.02 = 0.2, so 45 degrees
  // become 36.
  frames(2);
  const float after_one = rt::angle(missile->transform().forward(), to_deer);
  EXPECT_NEAR(after_one, before * (1 - 10 * 0.02f), 0.05f) << "one turn of maxAngle x dt";
  // Each further frame leaves four fifths of the remaining angle, so after these 50 about 0.0005
  // degrees are left.
  frames(50);
  EXPECT_LT(rt::angle(missile->transform().forward(), to_deer), 0.5f);
  EXPECT_FALSE(guidance->selfLocated);
  rt::Rect rect;
  EXPECT_FALSE(guidance->marker_rect(rect));
}

struct SearchCase {
  const char* name;
  bool lockTarget;
  std::vector<std::string> enemyTags;
  const char* found;  // the tag of the target taken; empty: none
};

void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << c.name;
}

class OwnSearch : public MissileTest, public ::testing::WithParamInterface<SearchCase> {};

// The Lion stands 30 times as far away as the Deer, so choosing by distance and choosing by tag
// order give different answers.
TEST_P(OwnSearch, TakesTheFirstTagThatYieldsAnObject) {
  const SearchCase& c = GetParam();
  animal("Deer", {0, 0, 10});
  animal("Lion", {0, 0, 300});
  guidance->activateTime = 0;
  guidance->lockTarget = c.lockTarget;
  guidance->enemyTags = c.enemyTags;
  frames(2);
  if (std::string(c.found).empty()) {
    EXPECT_FALSE(guidance->target);
    EXPECT_FALSE(guidance->selfLocated);
  } else {
    ASSERT_TRUE(guidance->target);
    EXPECT_EQ(guidance->target->tag(), c.found);
    EXPECT_TRUE(guidance->selfLocated);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Missile, OwnSearch,
    ::testing::Values(SearchCase{"TagOrderBeatsDistance", true, {"Lion", "Deer"}, "Lion"},
                      SearchCase{
                          "TheNextTagWhenTheFirstFindsNone", true, {"Tiger", "Deer"}, "Deer"},
                      SearchCase{"NoTagsFindNothing", true, {}, ""},
                      SearchCase{"NoSearchWithoutLockTarget", false, {"Deer"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Tiger comes before Sheep in the list, yet the sheep is held when the tiger appears: the order of
// tags decides a new search and never replaces a live target.
TEST_F(MissileTest, SearchesEveryFrameUntilFoundAndAgainWhenTheTargetIsGone) {
  guidance->activateTime = 0;
  guidance->lockTarget = true;
  guidance->enemyTags = {"Tiger", "Sheep"};
  frames(5);
  EXPECT_FALSE(guidance->target);
  rt::Object* sheep = animal("Sheep", {0, 0, 30});
  frames(1);
  EXPECT_TRUE(guidance->target == sheep);
  rt::Object* tiger = animal("Tiger", {0, 0, 60});
  frames(1);
  EXPECT_TRUE(guidance->target == sheep) << "a held target is kept";
  rt::destroy(sheep);
  // A destroyed object goes at the end of a frame, so the missile may still hold the sheep in the
  // first of these and has to search again by the second.
  frames(2);
  EXPECT_TRUE(guidance->target == tiger);
}

struct ProximityCase {
  const char* name;
  float distance;
  bool explosive;
  bool detonates;
};

void PrintTo(const ProximityCase& c, std::ostream* out) {
  *out << c.name;
}

class Proximity : public MissileTest, public ::testing::WithParamInterface<ProximityCase> {};

// The safe distance is left at its default of 5. A target at 4.9 sets the missile off, and one at
// exactly 5 does not.
TEST_P(Proximity, DetonatesStrictlyInsideTheSafeDistance) {
  const ProximityCase c = GetParam();
  rt::Object* boom = templ("Boom");
  if (c.explosive) {
    auto* explosive = missile->add_component<game::Explosive>();
    // Keeps the explosive's own timer out of the test, so a blast can come from proximity alone.
    explosive->lifeTime = 100;
    explosive->Effect = boom;
  }
  guidance->target = animal("Deer", {0, 0, c.distance});
  // Taken before the frame because a plain pointer would dangle once the missile is destroyed; the
  // Ref turns null instead.
  const rt::Ref<rt::Object> flying(missile);
  frames(1);
  EXPECT_EQ(count_named("Boom"), c.detonates ? 1 : 0);
  EXPECT_EQ(!flying, c.detonates);  // a detonated missile is gone at the end of that frame
}

INSTANTIATE_TEST_SUITE_P(Missile, Proximity,
                         ::testing::Values(ProximityCase{"Inside", 4.9f, true, true},
                                           ProximityCase{"ExactlyAtTheDistance", 5, true, false},
                                           ProximityCase{"WithoutAnExplosive", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Proximity is measured to the held target. No target is given and no search is switched on, so a
// deer at distance 1 goes unnoticed.
TEST_F(MissileTest, ANearbyObjectWithoutATargetSetsNothingOff) {
  auto* explosive = missile->add_component<game::Explosive>();
  explosive->lifeTime = 100;
  animal("Deer", {0, 0, 1});
  frames(3);
  EXPECT_FALSE(missile->is_pending_destroy());
}

struct SpeedCase {
  float maxSpeed;
  int steps;
  float speed;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
  *out << "top speed " << c.maxSpeed << " after " << c.steps << " steps";
}

class Acceleration : public MissileTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Acceleration, GainsSpeedFactorPerSecondUntilTheTop) {
  const SpeedCase c = GetParam();
  guidance->maxSpeed = c.maxSpeed;
  frames(c.steps);  // one fixed step in each frame of 0.02 s
  EXPECT_FLOAT_EQ(guidance->speed, c.speed);
}

// Speed starts at 2500 and gains 15 a step, which is 750 per second over steps of 0.02 s: 2515
// after one, 4000 after 100, 5500 after 200. The limit is tested before the gain is added, so with
// a top of 2520 the step from 2515 still goes through to 2530, and then the speed stays there.
INSTANTIATE_TEST_SUITE_P(Missile, Acceleration,
                         ::testing::Values(SpeedCase{5500, 1, 2515}, SpeedCase{5500, 100, 4000},
                                           SpeedCase{5500, 200, 5500}, SpeedCase{5500, 250, 5500},
                                           // The last step carries it past the top.
                                           SpeedCase{2520, 2, 2530}, SpeedCase{2520, 5, 2530}));

// The velocity is forward x speed x step length: 2500 x 0.02 = 50, then 2515 x 0.02 = 50.3. The
// first value shows that the velocity is set before the speed grows. The kick along y and z has to
// vanish, because the velocity is overwritten and not added to.
TEST_F(MissileTest, EveryFixedStepReplacesTheVelocityWithForwardTimesSpeed) {
  missile->transform().set_rotation(rt::euler(0, 90, 0));  // facing +x
  auto* body = missile->add_component<rt::RigidBody>();
  body->use_gravity = false;
  body->add_force({0, 30, -10}, rt::ForceMode::kVelocityChange);  // a launch kick elsewhere
  frames(1);
  EXPECT_LT(rt::distance(body->velocity(), {50, 0, 0}), 1e-3f);
  frames(1);
  EXPECT_LT(rt::distance(body->velocity(), {50.3f, 0, 0}), 1e-3f);
}

struct MarkerCase {
  const char* name;
  rt::Vec3 target;
  bool owner_faces_away;
  bool self_located;
  bool texture;
  bool drawn;
  float k;  // the marker's scale
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
  *out << c.name;
}

// No explosive is fitted to the missile, so the close target can sit inside the safe distance
// without setting anything off.
class LockMarker : public MissileTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(LockMarker, IsDrawnOverASelfFoundTargetInFrontAndOnScreen) {
  const MarkerCase c = GetParam();
  // Kept in a shared pointer of the test's own, so that its address can pick the marker out of the
  // draw list.
  auto image = std::make_shared<rt::Image>(64, 32);
  if (c.texture) guidance->lockedTexture = rt::AssetRef<rt::Image>::wrap(image);
  guidance->activateTime = 0;
  guidance->lockDistance = 100;
  if (c.owner_faces_away) {
    // Turned half round, this owner faces -z with the target behind it, while the camera still
    // looks straight at the target. In front therefore means in front of the owner.
    rt::Object* gun = make("Gun");
    gun->transform().set_rotation(rt::euler(0, 180, 0));
    guidance->owner = gun;
  }
  rt::Object* deer = animal("Deer", c.target);
  // Both branches end with the same target held; what differs is whether the missile found it
  // itself, which decides whether a marker may be drawn.
  if (c.self_located) {
    guidance->lockTarget = true;
    guidance->enemyTags = {"Deer"};
  } else {
    guidance->target = deer;
  }
  // The list outlives engines, and a new engine counts its frames from 0 again.
  rt::gui_draw_list().clear();
  frames(2);
  ASSERT_TRUE(guidance->target == deer);
  rt::Rect rect;
  ASSERT_EQ(guidance->marker_rect(rect), c.drawn);
  if (!c.drawn) return;
  // Screen points count up from the bottom and GUI rectangles down from the top, hence 720 - p.y
  // for a screen 720 high. Subtracting half the image, k x 32 by k x 16, centres the marker on the
  // target.
  const rt::Vec3 p = camera->world_to_screen_point(c.target);
  EXPECT_NEAR(rect.width, c.k * 64, 1e-3f);
  EXPECT_NEAR(rect.height, c.k * 32, 1e-3f);
  EXPECT_NEAR(rect.x, p.x - c.k * 32, 1e-3f);
  EXPECT_NEAR(rect.y, 720 - p.y - c.k * 16, 1e-3f) << "measured down from the top";
  int quads = 0;
  for (const rt::UiQuad& q : rt::gui_draw_list().quads()) {
    if (q.image != image.get()) continue;
    ++quads;
    EXPECT_NEAR(q.corners[0].x, rect.x, 1e-3f);
    EXPECT_NEAR(q.corners[0].y, rect.y, 1e-3f);
  }
  EXPECT_EQ(quads, 1) << "drawn once in the GUI pass of the frame";
}

// The scales follow 0.1 + 0.45 x (1 - distance / lockDistance), with 0.1 as the floor. At 50 of
// 100 that is 0.1 + 0.225 = 0.325, and at 1 it is 0.5455. The target at {0, 8, 50} is 50.64 away
// in a straight line, which gives 0.32214, so height counts in the distance. At 300 the floor
// holds.
INSTANTIATE_TEST_SUITE_P(
    Missile, LockMarker,
    ::testing::Values(
        MarkerCase{"HalfTheLockDistance", {0, 0, 50}, false, true, true, true, 0.325f},
        MarkerCase{"AboveTheCentre", {0, 8, 50}, false, true, true, true, 0.32214f},
        MarkerCase{"AtTheLockDistance", {0, 0, 100}, false, true, true, true, 0.1f},
        MarkerCase{"BeyondTheLockDistance", {0, 0, 300}, false, true, true, true, 0.1f},
        MarkerCase{"CloseUp", {0, 0, 1}, false, true, true, true, 0.5455f},
        MarkerCase{"BehindTheOwner", {0, 0, 50}, true, true, true, false, 0},
        MarkerCase{"OffTheScreen", {200, 0, 50}, false, true, true, false, 0},
        MarkerCase{"LockedByTheWeapon", {0, 0, 50}, false, false, true, false, 0},
        MarkerCase{"WithoutATexture", {0, 0, 50}, false, true, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
