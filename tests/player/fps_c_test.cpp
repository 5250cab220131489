// First-person walking on a real character controller: gravity while standing, jumps while the
// button is held, unnormalised diagonal speed, the walk animation and sound, and the steps that
// missing scene objects stop.

#include <gtest/gtest.h>

#include "tests/fixtures/player_fixture.h"

namespace {

using fixtures::PlayerTest;

// Steps a walker through fixed frames with axes and buttons held, then compares its position,
// moveDirection, animation and sounds with values worked out by hand. Most tests call stand()
// first, because walking and jumping are decided on the ground. The expected numbers rest on this
// step length, which must match what frames() advances: at gravity 20 one step adds 0.4 to the
// fall speed, which is 0.008 units of fall in that step.
constexpr float kDt = 0.02f;

class FpsCTest : public PlayerTest {
 protected:
  // Ground, and the walker standing on it after one settling step.
  void stand() {
    ground();
    walker();
    frames(1);
    // A failed ASSERT leaves only stand(); the test that called it still runs on.
    ASSERT_TRUE(controller->is_grounded());
  }
};

TEST_F(FpsCTest, StandingStillPressesDownByGravityAndStaysGrounded) {
  stand();
  const rt::Vec3 start = body->transform().position();
  // If the speed were kept from step to step it would read -0.4, -0.8, -1.2, and the second pass
  // would already fail.
  for (int i = 0; i < 20; ++i) {
    frames(1);
    // The ground step zeroes the speed, so each step asks for gravity x dt squared downwards.
    EXPECT_FLOAT_EQ(fps->moveDirection.y, -fps->gravity * kDt) << "step " << i;
    EXPECT_TRUE(controller->is_grounded()) << "step " << i;
  }
  EXPECT_NEAR(rt::distance(body->transform().position(), start), 0, 1e-4);
  EXPECT_FALSE(walk_animator->enabled());
  EXPECT_FALSE(walk_sound->active_self());
}

TEST_F(FpsCTest, InTheAirTheFallSpeedGrowsByGravityEachStep) {
  walker({0, 10, 0});
  frames(1);
  // The speed grows before the move, so the first step already falls 0.4 x 0.02 = 0.008, to 9.992.
  // The second falls 0.016, which makes 3 x 0.008 in all, to 9.976.
  EXPECT_NEAR(body->transform().position().y, 10 - 20 * kDt * kDt, 1e-5);
  frames(1);
  EXPECT_NEAR(body->transform().position().y, 10 - 3 * 20 * kDt * kDt, 1e-5);
  EXPECT_FLOAT_EQ(fps->moveDirection.y, -2 * 20 * kDt);
}

TEST_F(FpsCTest, HoldingJumpJumpsAgainInEveryGroundedStep) {
  stand();
  hold("Jump", true);
  int jumps = 0;
  // 150 steps are 3 s. At 0.8 s, or 40 steps, per jump that leaves room for more than the three
  // jumps asked for below.
  for (int i = 0; i < 150; ++i) {
    // Read before the frame, because the step decides on the contact left by the step before it.
    const bool grounded = controller->is_grounded();
    const int plays = jump_source->play_count();
    frames(1);
    if (grounded) {
      ++jumps;
      EXPECT_EQ(jump_source->play_count(), plays + 1) << "step " << i;
      // Gravity is taken off in the same step that sets the jump speed.
      EXPECT_FLOAT_EQ(fps->moveDirection.y, fps->jumpSpeed - fps->gravity * kDt) << "step " << i;
    } else {
      EXPECT_EQ(jump_source->play_count(), plays) << "step " << i;
    }
  }
  // 0.8 s in the air per jump: the held button gives a fresh jump at every landing.
  EXPECT_GE(jumps, 3);
  EXPECT_EQ(jump_source->play_count(), jumps);
}

TEST_F(FpsCTest, AJumpLandsWithTheLandingSoundAndWalkingDoesNot) {
  stand();
  auto* land = make("LandSound", body)->add_component<rt::AudioSource>();
  fps->landSound = &land->object();
  axis("Vertical", 1);
  frames(60);  // walking on the flat
  EXPECT_EQ(land->play_count(), 0);
  hold("Jump", true);
  frames(1);
  // Released after one step, or the landing would start another jump and the walker would not be
  // on the ground at the end.
  hold("Jump", false);
  EXPECT_FALSE(controller->is_grounded());
  frames(60);  // up and down again, 0.8 s
  EXPECT_TRUE(controller->is_grounded());
  EXPECT_EQ(land->play_count(), 1);
  axis("Vertical", 0);
}

struct WalkCase {
  const char* name;
  float h, v;
  float yaw;          // the walker's heading
  rt::Vec3 velocity;  // expected in world space, units per second
};

void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << c.name;
}

class FpsCWalk : public FpsCTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FpsCWalk, MovesAtTheAxesTimesSpeedTurnedIntoWorldSpace) {
  const WalkCase c = GetParam();
  stand();
  body->transform().set_rotation(rt::euler(0, c.yaw, 0));
  axis("Horizontal", c.h);
  axis("Vertical", c.v);
  frames(1);
  const rt::Vec3 before = body->transform().position();
  frames(1);
  const rt::Vec3 step = (body->transform().position() - before) / kDt;
  EXPECT_NEAR(step.x, c.velocity.x, 1e-3);
  EXPECT_NEAR(step.y, 0, 1e-3);
  EXPECT_NEAR(step.z, c.velocity.z, 1e-3);
  EXPECT_TRUE(walk_animator->enabled());
  EXPECT_TRUE(walk_sound->active_self());
}

// In the last case -0.5 x 6 = -3 along the walker's own z, which a heading of 180 turns into +3 in
// the world. The diagonal comes to about 8.49 units per second.
INSTANTIATE_TEST_SUITE_P(Inputs, FpsCWalk,
                         ::testing::Values(WalkCase{"Forward", 0, 1, 0, {0, 0, 6}},
                                           WalkCase{"Left", -1, 0, 0, {-6, 0, 0}},
                                           // speed x root two: the input is not normalised
                                           WalkCase{"Diagonal", 1, 1, 0, {6, 0, 6}},
                                           WalkCase{"ForwardTurnedRight", 0, 1, 90, {6, 0, 0}},
                                           WalkCase{
                                               "HalfBackTurnedRound", 0, -0.5f, 180, {0, 0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FpsCTest, StoppingSwitchesTheWalkOffAgain) {
  stand();
  axis("Vertical", 1);
  frames(3);
  ASSERT_TRUE(walk_sound->active_self());
  axis("Vertical", 0);
  frames(1);
  EXPECT_FALSE(walk_sound->active_self());
  EXPECT_FALSE(walk_animator->enabled());
}

// The three no_ flags choose which references are cleared, jump whether the button is held, and
// moves whether the walker should still get anywhere.
struct MissingCase {
  const char* name;
  bool no_player, no_walksound, no_jump_sound;
  bool jump;
  bool moves;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
  *out << c.name;
}

class FpsCMissing : public FpsCTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(FpsCMissing, AMissingSceneObjectStopsTheGroundStepBeforeTheMove) {
  const MissingCase c = GetParam();
  stand();
  // Cleared only after stand(), so that the walker is already on the ground when the object goes
  // missing.
  if (c.no_player) fps->player = nullptr;
  if (c.no_walksound) fps->walksound = nullptr;
  if (c.no_jump_sound) fps->jumpSound = nullptr;
  axis("Vertical", 1);
  hold("Jump", c.jump);
  const rt::Vec3 start = body->transform().position();
  frames(5);
  const float moved = rt::distance(body->transform().position(), start);
  if (c.moves) {
    // Five steps at speed 6 cover 0.6 and four only 0.48, so every step has to move.
    EXPECT_GT(moved, 0.5f);
  } else {
    EXPECT_FLOAT_EQ(moved, 0);
    EXPECT_TRUE(controller->is_grounded());
  }
  EXPECT_EQ(jump_source->play_count(), 0);  // no jump is ever reached
}

// The jump sound is needed only when a jump starts, so without it walking goes on and only the
// held button stops the step.
INSTANTIATE_TEST_SUITE_P(
    SceneObjects, FpsCMissing,
    ::testing::Values(MissingCase{"NoPlayer", true, false, false, true, false},
                      MissingCase{"NoWalkSound", false, true, false, true, false},
                      MissingCase{"NoJumpSoundWhileJumping", false, false, true, true, false},
                      MissingCase{"NoJumpSoundWhileWalking", false, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FpsCTest, WithoutAControllerNothingMoves) {
  rt::Object* bare = make("Bare");
  bare->transform().set_position({0, 3, 0});
  bare->add_component<game::FpsC>();
  frames(3);
  // Three steps of gravity would have lowered it by 6 x 0.008 = 0.048.
  EXPECT_FLOAT_EQ(bare->transform().position().y, 3);
}

}  // namespace
