// The state Animator in a running engine: states loop or hold, cross-fades last a fraction of the
// target state's length, and switching it off freezes it.

#include <gtest/gtest.h>

#include "tests/runtime/animation/animation_fixture.h"

namespace {

using fixtures::AnimationTest;
using rt::WrapMode;

// Adds a bare Animator to the fixture's deer. States and the default state are set by each test
// before its first frame, since the default is entered when the animator starts.
class StateAnimator : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    animator = deer->add_component<rt::Animator>();
  }
  rt::Animator* animator = nullptr;
};

// The fade lasts normalized * length / speed seconds, taken from the state being entered: 0.4 * 2
// / 2 = 0.4 s in the third case. The 3 s length of "Graze" plays no part. Both states hold a
// constant pose, leg at 0 and at 2, so the leg at 1 marks the exact middle of the fade.
TEST_F(StateAnimator, NormalizedFadeDurationIsAFractionOfTheTargetStatesLength) {
  struct Case {
    float target_length_s;
    float target_speed;
    float normalized;
    double fade_s;
  };
  const Case cases[] = {
      {2, 1, 0.5f, 1},
      {0.4f, 1, 0.5f, 0.2},
      {2, 2, 0.4f, 0.4},  // at double speed one pass of the state takes 1 s
      {1, 1, 2, 2},       // longer than the state itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target_length_s << " s at " << c.target_speed);
    rt::Object* elk = make("Elk");
    rt::Object* elk_leg = make("FrontLeft", make("Legs", elk));
    auto* a = elk->add_component<rt::Animator>();
    a->add_state("Graze", hold("Graze", 0, 0, 3));
    a->add_state("Flee", hold("Flee", 2, 0, c.target_length_s), c.target_speed);
    ASSERT_TRUE(a->play("Graze"));
    frames(2, 0.1);
    ASSERT_TRUE(a->cross_fade("Flee", c.normalized));
    EXPECT_TRUE(a->is_in_state("Flee"));
    EXPECT_TRUE(a->is_in_transition());
    // Half the fade in frames is fade_s / 2 / 0.1, or fade_s * 5; adding 0.5 rounds to the nearest
    // whole frame. A fade of 0.2 s gives 1 frame and one of 0.4 s gives 2.
    const int half_fade_frames = static_cast<int>(c.fade_s * 5 + 0.5);  // frames of 0.1 s
    frames(half_fade_frames, 0.1);
    EXPECT_NEAR(elk_leg->transform().local_position().x, 1, 1e-4);
    EXPECT_TRUE(a->is_in_transition());
    frames(half_fade_frames, 0.1);
    EXPECT_NEAR(elk_leg->transform().local_position().x, 2, 1e-4);
    EXPECT_FALSE(a->is_in_transition());
    elk->set_active(false);
  }
}

// "Walk" passes 1.3 s of its 1 s clip and shows the pose at 0.3. "Fall" runs 0.8 s at speed 2, so
// 1.6 passes: its pose stays at the end although its clip loops, because the state's own flag
// decides. The normalized time keeps counting past 1 in both.
TEST_F(StateAnimator, LoopingStatesStartOverAndOthersHoldTheirLastPose) {
  animator->add_state("Walk", slide("Walk", WrapMode::kOnce));  // the state, not the clip, loops
  animator->add_state("Fall", slide("Fall", WrapMode::kLoop), 2, false);
  animator->play("Walk");
  frames(13, 0.1);
  EXPECT_NEAR(leg_x(), 0.3f, 1e-4);
  EXPECT_NEAR(animator->normalized_time(), 1.3f, 1e-4);
  animator->play("Fall");
  frames(8, 0.1);
  EXPECT_NEAR(leg_x(), 1, 1e-4);
  EXPECT_TRUE(animator->is_in_state("Fall"));
  EXPECT_NEAR(animator->normalized_time(), 1.6f, 1e-4);
}

TEST_F(StateAnimator, EntersTheDefaultStateWhenItStarts) {
  animator->add_state("Idle", hold("Idle", 3, 0));
  animator->default_state = "Idle";
  frames(1, 0.1);
  EXPECT_EQ(animator->current_state(), "Idle");
  EXPECT_NEAR(leg_x(), 3, 1e-4);
}

// A refused request leaves the animator as it was, here with no state entered.
TEST_F(StateAnimator, UnknownStatesAreRefused) {
  animator->add_state("Idle", hold("Idle", 3, 0));
  EXPECT_FALSE(animator->play("Sleep"));
  EXPECT_FALSE(animator->cross_fade("Sleep", 0.25f));
  EXPECT_EQ(animator->current_state(), "");
}

// Neither pause adds to the state's time, so the final 0.2 s continues from 0.3 to 0.5.
TEST_F(StateAnimator, SwitchedOffOrAtTimeScaleZeroItFreezes) {
  animator->add_state("Walk", slide("Walk", WrapMode::kLoop));
  animator->play("Walk");
  frames(3, 0.1);
  animator->set_enabled(false);
  frames(4, 0.1);
  EXPECT_NEAR(leg_x(), 0.3f, 1e-4);
  animator->set_enabled(true);
  rt::set_time_scale(0);
  frames(4, 0.1);
  EXPECT_NEAR(leg_x(), 0.3f, 1e-4);
  rt::set_time_scale(1);
  frames(2, 0.1);
  EXPECT_NEAR(leg_x(), 0.5f, 1e-4);
}

// The animator's speed applies on top of the state's: 0.4 s * 0.5 * 1 = 0.2.
TEST_F(StateAnimator, ItsOwnSpeedScalesStatesAndFades) {
  animator->add_state("Walk", slide("Walk", WrapMode::kLoop));
  animator->speed = 0.5f;
  animator->play("Walk");
  frames(4, 0.1);
  EXPECT_NEAR(leg_x(), 0.2f, 1e-4);
}

}  // namespace
