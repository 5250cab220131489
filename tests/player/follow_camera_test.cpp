// The bullet follow camera: its one search for the bullet, leaving its parent, the slow motion
// that Chnage ends after 1.5 s of game time, the short way round to the bullet's yaw, the height
// lag, and a second activation for the next shot.

#include <gtest/gtest.h>

#include <string>

#include "player/smooth_follow.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using game::SmoothFollow;

class FollowTest : public fixtures::PlayerTest {
 protected:
  // The weapon's camera, hung inactive under a gun as the player carries it.
  void SetUp() override {
    PlayerTest::SetUp();
    gun = make("Gun");
    gun->transform().set_position({1, 2, 3});
    camera = make("ActionCamera", gun);
    camera->set_active(false);
    follow = camera->add_component<SmoothFollow>();
  }
  rt::Object* bullet(const std::string& name, rt::Vec3 at, float yaw = 0) {
    rt::Object* b = make(name);
    b->set_tag("Bullet");
    b->transform().set_position(at);
    b->transform().set_rotation(rt::euler(0, yaw, 0));
    return b;
  }
  // Runs frames of 0.02 real seconds until the time scale is back at 1 (10 s at most); returns
  // the real time they took.
  double until_normal_speed() {
    double t = 0;
    while (engine->time_scale() != 1 && t < 10) {
      frames(1);
      t += 0.02;
    }
    return t;
  }

  rt::Object* gun = nullptr;
  rt::Object* camera = nullptr;
  SmoothFollow* follow = nullptr;
};

TEST_F(FollowTest, FindsTheBulletLeavesItsParentAndSlowsTheGame) {
  bullet("Bullet", {0, 1, 20});
  camera->set_active(true);
  frames(1);
  EXPECT_EQ(follow->target.get(), rt::find("Bullet"));
  EXPECT_EQ(camera->parent(), nullptr);
  EXPECT_DOUBLE_EQ(engine->time_scale(), SmoothFollow::kSlowTimeScale);
  EXPECT_TRUE(follow->is_routine_running("Chnage"));
}

TEST_F(FollowTest, NoBulletMeansNoDetachNoRoutineAndNoChangeOfTimeScale) {
  engine->set_time_scale(0.5);
  follow->target = make("SceneSet");
  camera->set_active(true);
  const rt::Vec3 place = camera->transform().position();
  frames(20);
  EXPECT_FALSE(follow->target);
  EXPECT_EQ(camera->parent(), gun);
  EXPECT_EQ(engine->routines().count(), 0);
  EXPECT_DOUBLE_EQ(engine->time_scale(), 0.5);
  EXPECT_EQ(camera->transform().position(), place);
}

TEST_F(FollowTest, ChnageEndsAfterOneAndAHalfSecondsOfGameTime) {
  bullet("Bullet", {0, 1, 20});
  camera->set_active(true);
  const double game_start = engine->time();
  frames(1);
  ASSERT_DOUBLE_EQ(engine->time_scale(), SmoothFollow::kSlowTimeScale);
  const double real_s = 0.02 + until_normal_speed();
  // 1.5 s of game time at 0.6 is 2.5 s of real time (the first frame ran at full speed).
  EXPECT_NEAR(real_s, 2.5, 0.021);
  EXPECT_NEAR(engine->time() - game_start, 1.5, 0.021);
  EXPECT_FLOAT_EQ(follow->heightDamping, 0.1f);
  EXPECT_FLOAT_EQ(follow->rotationDamping, 2);
  EXPECT_FALSE(follow->is_routine_running("Chnage"));
}

struct HitCase {
  const char* name;
  double hit_after_real_s;  // when the bullet's hit sets 0.3
  double final_scale;
};

void PrintTo(const HitCase& c, std::ostream* out) {
  *out << c.name;
}

class FollowHit : public FollowTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(FollowHit, TheLastWriteOfTheTimeScaleWins) {
  const HitCase c = GetParam();
  bullet("Bullet", {0, 1, 20});
  camera->set_active(true);
  frames(static_cast<int>(c.hit_after_real_s / 0.02 + 0.5));
  engine->set_time_scale(0.3);  // the bullet hits an animal
  frames(400);                  // 8 s: long past the end of Chnage at any of these speeds
  EXPECT_DOUBLE_EQ(engine->time_scale(), c.final_scale);
}

INSTANTIATE_TEST_SUITE_P(Hits, FollowHit,
                         ::testing::Values(HitCase{"WithinTheSlowMotion", 1.0, 1},
                                           HitCase{"AfterIt", 3.0, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct YawCase {
  const char* name;
  float camera_yaw;
  float wanted_yaw;
  float expected_yaw;  // after one frame of 0.02 s at the default turn damping of 3 (factor 0.06)
};

void PrintTo(const YawCase& c, std::ostream* out) {
  *out << c.name;
}

class FollowYaw : public FollowTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(FollowYaw, TurnsTheShortWayTowardsTheBulletsYaw) {
  const YawCase c = GetParam();
  const rt::Vec3 at{0, 1, 20};
  bullet("Bullet", at, c.wanted_yaw);
  camera->transform().set_rotation(rt::euler(0, c.camera_yaw, 0));
  camera->set_active(true);
  frames(1);
  const rt::Quat yaw = rt::euler(0, c.expected_yaw, 0);
  const rt::Vec3 p = camera->transform().position();
  const rt::Vec3 behind = at - yaw * rt::vec3::forward * follow->distance;
  EXPECT_NEAR(p.x, behind.x, 1e-4);
  EXPECT_NEAR(p.z, behind.z, 1e-4);
  const rt::Vec3 look = rt::normalized(at - p);
  EXPECT_NEAR(rt::dot(camera->transform().forward(), look), 1, 1e-5);
  EXPECT_NEAR(rt::delta_angle(camera->transform().euler_angles().y, c.expected_yaw), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Yaws, FollowYaw,
                         ::testing::Values(YawCase{"ThreeFiftyFromZeroGoesBackTen", 0, 350, -0.6f},
                                           YawCase{"TenFromThreeFiftyGoesOnTwenty", 350, 10,
                                                   351.2f},
                                           YawCase{"JustUnderHalfATurnGoesUp", 0, 170, 10.2f},
                                           YawCase{"JustOverHalfATurnGoesDown", 0, 190, -10.2f},
                                           YawCase{"AlreadyThere", 90, 90, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeightCase {
  const char* name;
  float heightDamping;
  float expected_y;  // the camera starts at y 2; the wanted height is 1 + 5 = 6
};

void PrintTo(const HeightCase& c, std::ostream* out) {
  *out << c.name;
}

class FollowHeight : public FollowTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(FollowHeight, ApproachesTheWantedHeightByDampingTimesDeltaTime) {
  const HeightCase c = GetParam();
  bullet("Bullet", {0, 1, 20});
  follow->heightDamping = c.heightDamping;
  camera->set_active(true);
  frames(1);
  EXPECT_NEAR(camera->transform().position().y, c.expected_y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Dampings, FollowHeight,
                         ::testing::Values(HeightCase{"Default", 2, 2 + 4 * 0.04f},
                                           HeightCase{"FactorOneJumps", 50, 6},
                                           HeightCase{"FactorAboveOneJumps", 400, 6},
                                           HeightCase{"NoDampingStays", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera shot that missed switches the camera off; the next shot must be followed as the
// first was, from where the camera waited and with the first phase's lag.
TEST_F(FollowTest, ASecondActivationFollowsTheNewBulletFromWhereItWaited) {
  follow->heightDamping = 10;
  rt::Object* first = bullet("FirstBullet", {0, 1, 20});
  camera->set_active(true);
  frames(1);
  const rt::Vec3 waited_at = rt::Vec3(1, 2, 3);
  frames(150);  // Chnage has loosened the lag and given back normal speed
  ASSERT_FLOAT_EQ(follow->heightDamping, 0.1f);
  camera->set_active(false);
  engine->destroy(first);
  frames(1);
  rt::Object* second = bullet("SecondBullet", {50, 1, 0});
  camera->set_active(true);
  EXPECT_EQ(follow->target.get(), second);
  EXPECT_EQ(camera->transform().position(), waited_at);
  EXPECT_FLOAT_EQ(follow->heightDamping, 10);
  EXPECT_FLOAT_EQ(follow->rotationDamping, 3);
  EXPECT_DOUBLE_EQ(engine->time_scale(), SmoothFollow::kSlowTimeScale);
  EXPECT_TRUE(follow->is_routine_running("Chnage"));
  frames(1);
  const rt::Vec3 p = camera->transform().position();
  EXPECT_NEAR(rt::length(rt::Vec3(p.x - 50, 0, p.z)), follow->distance, 1e-3);
}

TEST_F(FollowTest, StaysWhereItWasOnceTheBulletIsGone) {
  rt::Object* b = bullet("Bullet", {0, 1, 20});
  camera->set_active(true);
  frames(5);
  engine->destroy(b);
  frames(1);
  const rt::Vec3 place = camera->transform().position();
  frames(5);
  EXPECT_EQ(camera->transform().position(), place);
}

}  // namespace
