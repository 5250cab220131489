// The clip-based Animation component in a running engine: clips move the parts as keyed,
// cross-fades blend from the present pose, per-clip speeds, and the ways playback freezes.

#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "tests/runtime/animation/animation_fixture.h"

namespace {

using fixtures::AnimationTest;
using rt::WrapMode;

// Plays clips made in code on the deer through its Animation component, steps the engine a frame
// at a time, and reads the pose back as the leg's x and the deer's yaw. The tests share one order:
// add clips, start one, run frames, compare. The slide runs from 0 to 1 in 1 s, so at normal speed
// the leg's x is the clip time itself. A derived fixture starts with one clip already playing, for
// the cross-fades.
class AnimationComponent : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    animation = deer->add_component<rt::Animation>();
    // Left on, the first frame would start a clip by itself, and tests that expect nothing to play
    // would fail.
    animation->play_automatically = false;
  }
  // Runs frames of 0.1 s until `seconds` of game time have passed since the last call.
  void run_for(double seconds) { frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }

  rt::Animation* animation = nullptr;
};

TEST_F(AnimationComponent, MovesItsPartsAsKeyedInEveryWrapMode) {
  struct Case {
    WrapMode wrap;
    float x[3];  // the leg at 0.3 s, 1.2 s and 2.3 s
    bool playing_after;
  };
  // The clip is 1 s long. At 1.2 s a loop is 0.2 into its second round, and a ping-pong is 0.2
  // back from the far end, at 0.8. At 2.3 s both are moving forwards again at 0.3. Once and
  // clamp-forever both rest at 1, and differ in that the clamped clip still counts as playing.
  const Case cases[] = {
      {WrapMode::kOnce, {0.3f, 1, 1}, false},
      {WrapMode::kLoop, {0.3f, 0.2f, 0.3f}, true},
      {WrapMode::kPingPong, {0.3f, 0.8f, 0.3f}, true},
      {WrapMode::kClampForever, {0.3f, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::EnumNames<WrapMode>::names[static_cast<int>(c.wrap)]);
    animation->clips.clear();
    animation->add_clip(slide("Slide", c.wrap));
    // Each case reuses the name "Slide", and play() goes on with a clip that is already playing,
    // so the last case's play has to end before the new one can start from 0.
    animation->stop();
    ASSERT_TRUE(animation->play("Slide"));
    run_for(0.3);
    EXPECT_NEAR(leg_x(), c.x[0], 1e-4);
    EXPECT_NEAR(deer_yaw(), 27, 1e-2);  // 0.3 of the way from 0 to 90 degrees
    run_for(0.9);
    EXPECT_NEAR(leg_x(), c.x[1], 1e-4);
    run_for(1.1);
    EXPECT_NEAR(leg_x(), c.x[2], 1e-4);
    EXPECT_EQ(animation->is_playing("Slide"), c.playing_after);
  }
}

TEST_F(AnimationComponent, PlaysTheDefaultClipByItself) {
  struct Case {
    bool automatically;
    std::string default_clip;
    std::string expected;  // the clip playing after the first frame
  };
  // With no default named, the first clip added is taken. A named default wins over that order,
  // and with automatic play off even a named default stays still.
  const Case cases[] = {{true, "", "First"}, {true, "Second", "Second"}, {false, "Second", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.default_clip);
    // The default is chosen when a component starts, so each case needs a new animal. Its child
    // names match the track path "Legs/FrontLeft" that the clips key.
    rt::Object* elk = make("Elk");
    make("FrontLeft", make("Legs", elk));
    auto* a = elk->add_component<rt::Animation>();
    a->play_automatically = c.automatically;
    a->default_clip = c.default_clip;
    a->add_clip(hold("First", 1, 0));
    a->add_clip(hold("Second", 2, 0));
    frames(1, 0.1);
    EXPECT_EQ(a->playing_clip(), c.expected);
  }
}

TEST_F(AnimationComponent, AClipPlayedBeforeStartIsNotReplacedByTheDefault) {
  // No default is named, so automatic play would pick "Idle", the first clip added, and put the
  // leg at 1 instead of 2.
  animation->play_automatically = true;
  animation->add_clip(hold("Idle", 1, 0));
  animation->add_clip(hold("Run", 2, 0));
  animation->play("Run");
  frames(1, 0.1);
  EXPECT_TRUE(animation->is_playing("Run"));
  EXPECT_NEAR(leg_x(), 2, 1e-5);
}

TEST_F(AnimationComponent, PlayGoesOnWithAPlayingClipAndRestartsAFinishedOne) {
  animation->add_clip(slide("Slide", WrapMode::kOnce));
  animation->play("Slide");
  run_for(0.4);
  // The second play() must not rewind: 0.4 s and 0.2 s add up to 0.6, where a restart would give
  // 0.2.
  animation->play("Slide");
  run_for(0.2);
  EXPECT_NEAR(leg_x(), 0.6f, 1e-4);
  // This brings the total to 1.2 s, past the 1 s length, so the clip has finished and the next
  // play() begins again at 0.
  run_for(0.6);
  ASSERT_FALSE(animation->is_playing());
  animation->play("Slide");
  run_for(0.2);
  EXPECT_NEAR(leg_x(), 0.2f, 1e-4);
}

TEST_F(AnimationComponent, UnknownClipsAreRefusedWithAWarning) {
  animation->add_clip(hold("Idle", 1, 0));
  rt::LogCapture log;
  EXPECT_FALSE(animation->play("Gallop"));
  EXPECT_FALSE(animation->cross_fade("Gallop", 0.5f));
  EXPECT_FALSE(animation->set_speed("Gallop", 2));
  EXPECT_FALSE(animation->play_overlay("Gallop"));
  // play() and cross_fade() give the same message, hence two; the speed and overlay calls have
  // their own.
  EXPECT_EQ(log.count("Deer: no clip \"Gallop\" to play"), 2);
  EXPECT_EQ(log.count("Deer: no clip \"Gallop\" to speed"), 1);
  EXPECT_EQ(log.count("Deer: no clip \"Gallop\" to lay over"), 1);
  EXPECT_FALSE(animation->is_playing());
  EXPECT_EQ(animation->playing_overlay(), "");
}

TEST_F(AnimationComponent, AMissingPartIsReportedOnceAndTheOtherPartsStillMove) {
  auto clip = slide("Slide", WrapMode::kLoop);
  clip->add_track("Legs/BackLeft", rt::TrackProperty::kPosition, {{0, {5, 5, 5}}});
  animation->add_clip(clip);
  rt::LogCapture log;
  animation->play("Slide");
  run_for(0.5);
  // Stopping and playing again shows that the report is not repeated for a second play. That play
  // also starts from 0, so the leg ends at 0.5.
  animation->stop();
  animation->play("Slide");
  run_for(0.5);
  EXPECT_EQ(log.count("Deer: clip \"Slide\" has no part \"Legs/BackLeft\""), 1);
  EXPECT_NEAR(leg_x(), 0.5f, 1e-4);
}

class CrossFade : public AnimationComponent {
 protected:
  // Both clips hold a fixed pose, so whatever moves during a fade comes from the fade alone: at a
  // share w of the way to "Turn", the leg is at 2w and the yaw at 90w.
  void SetUp() override {
    AnimationComponent::SetUp();
    animation->add_clip(hold("Stand", 0, 0));
    animation->add_clip(hold("Turn", 2, 90));
    animation->play("Stand");
    run_for(0.3);
  }
};

TEST_F(CrossFade, BlendsOverItsLengthAndEndsOnTheTargetClip) {
  ASSERT_TRUE(animation->cross_fade("Turn", 1));
  // The target counts as the playing clip as soon as the fade begins, not when it ends.
  EXPECT_TRUE(animation->is_playing("Turn"));
  EXPECT_FALSE(animation->is_playing("Stand"));
  run_for(0.5);
  EXPECT_NEAR(leg_x(), 1, 1e-4);
  EXPECT_NEAR(deer_yaw(), 45, 1e-2);
  run_for(0.5);
  EXPECT_NEAR(leg_x(), 2, 1e-4);
  EXPECT_NEAR(deer_yaw(), 90, 1e-2);
  run_for(1);
  EXPECT_NEAR(leg_x(), 2, 1e-4);
  EXPECT_TRUE(animation->is_playing("Turn"));
}

TEST_F(CrossFade, StartsFromThePresentPoseEvenHalfwayThroughAnotherFade) {
  animation->cross_fade("Turn", 1);
  run_for(0.5);  // leg at 1, halfway
  // The new fade starts from the blended pose, leg 1 and yaw 45, and half of it leads to 0.5 and
  // 22.5. Starting from the full "Turn" pose would give 1 and 45.
  animation->cross_fade("Stand", 1);
  run_for(0.5);
  EXPECT_NEAR(leg_x(), 0.5f, 1e-4);
  EXPECT_NEAR(deer_yaw(), 22.5f, 1e-2);
}

TEST_F(CrossFade, AskingEveryFrameForTheSameClipStillEndsTheFadeOnTime) {
  // Repeated calls must not start the fade over. If each one began a new 1 s fade from the present
  // pose, a frame would cover a tenth of what is left, and five frames would bring the leg to
  // about 0.82 instead of 1.
  for (int i = 0; i < 5; ++i) {
    animation->cross_fade("Turn", 1);
    frames(1, 0.1);
  }
  EXPECT_NEAR(leg_x(), 1, 1e-4);
  for (int i = 0; i < 5; ++i) {
    animation->cross_fade("Turn", 1);
    frames(1, 0.1);
  }
  EXPECT_NEAR(leg_x(), 2, 1e-4);
}

TEST_F(CrossFade, APlayHalfwayCutsToTheClip) {
  animation->cross_fade("Turn", 1);
  run_for(0.5);
  // play() drops the rest of the fade even though "Turn" is already the playing clip. Had the fade
  // gone on, the next frame would show 1.2.
  animation->play("Turn");
  frames(1, 0.1);
  EXPECT_NEAR(leg_x(), 2, 1e-4);
}

TEST_F(AnimationComponent, ClipSpeedScalesPlayback) {
  animation->add_clip(slide("Take 001", WrapMode::kOnce));
  EXPECT_FLOAT_EQ(animation->clip_speed("Take 001"), 1);
  ASSERT_TRUE(animation->set_speed("Take 001", 1.4f));
  EXPECT_FLOAT_EQ(animation->clip_speed("Take 001"), 1.4f);
  animation->play("Take 001");
  // 0.5 s at speed 1.4 reaches 0.7. The later 0.2 s at 0.5 adds 0.1 to that, so a new speed leaves
  // the time already played as it is.
  run_for(0.5);
  EXPECT_NEAR(leg_x(), 0.7f, 1e-4);
  animation->set_speed("Take 001", 0.5f);  // applies to the rest of this play
  run_for(0.2);
  EXPECT_NEAR(leg_x(), 0.8f, 1e-4);
}

TEST_F(AnimationComponent, NegativeSpeedPlaysBackwardsFromWhereTheClipIs) {
  animation->add_clip(slide("Slide", WrapMode::kLoop));
  animation->play("Slide");
  run_for(0.6);
  animation->set_speed("Slide", -1);
  // Backwards from 0.6, 0.4 s leads to 0.2, and another 0.4 s to -0.2, which the loop turns into
  // 0.8.
  run_for(0.4);
  EXPECT_NEAR(leg_x(), 0.2f, 1e-4);
  run_for(0.4);
  EXPECT_NEAR(leg_x(), 0.8f, 1e-4);  // looped round past the start
}

TEST_F(AnimationComponent, ASwitchedOffComponentKeepsItsPoseAndThenContinues) {
  animation->add_clip(slide("Slide", WrapMode::kLoop));
  animation->play("Slide");
  run_for(0.3);
  animation->set_enabled(false);
  // Clip time stands still while the component is off, so these 0.5 s are not made up later: 0.3
  // and the last 0.2 give 0.5.
  run_for(0.5);
  EXPECT_NEAR(leg_x(), 0.3f, 1e-4);
  EXPECT_TRUE(animation->is_playing("Slide"));
  animation->set_enabled(true);
  run_for(0.2);
  EXPECT_NEAR(leg_x(), 0.5f, 1e-4);
}

TEST_F(AnimationComponent, AnInactiveObjectIsNotAnimated) {
  animation->add_clip(slide("Slide", WrapMode::kLoop));
  animation->play("Slide");
  run_for(0.3);
  deer->set_active(false);
  run_for(0.5);
  deer->set_active(true);
  // Read before another frame runs, so this is the pose as the inactive time left it; had the clip
  // run on, it would be 0.8.
  EXPECT_NEAR(leg_x(), 0.3f, 1e-4);
}

TEST_F(AnimationComponent, TimeScaleZeroFreezesThePoseAndLeavesPartsToTheGame) {
  animation->add_clip(slide("Slide", WrapMode::kLoop));
  animation->play("Slide");
  run_for(0.3);
  rt::set_time_scale(0);
  run_for(0.5);
  EXPECT_NEAR(leg_x(), 0.3f, 1e-4);
  // With time stopped the component does not write the leg, so a position set by the game stays
  // until time runs again. Then 0.4 s at half speed adds 0.2 to the 0.3 reached before.
  leg->transform().set_local_position({7, 0, 0});
  run_for(0.2);
  EXPECT_NEAR(leg_x(), 7, 1e-4);
  rt::set_time_scale(0.5);
  run_for(0.4);
  EXPECT_NEAR(leg_x(), 0.5f, 1e-4);
  rt::set_time_scale(1);
}

TEST_F(AnimationComponent, SettingTheClipTimeMovesThePartsEvenWhilePaused) {
  animation->add_clip(slide("Slide", WrapMode::kLoop));
  animation->play("Slide");
  run_for(0.3);
  rt::set_time_scale(0);
  // No time is added while the scale is 0, so the clip time stays at exactly 0.75 and can be
  // compared as a double.
  animation->set_clip_time("Slide", 0.75);
  frames(1, 0.1);
  EXPECT_NEAR(leg_x(), 0.75f, 1e-4);
  EXPECT_DOUBLE_EQ(animation->clip_time("Slide"), 0.75);
  rt::set_time_scale(1);
}

// An overlay moves the parts by its change from its first key on top of the clip under it, and
// leaves nothing behind when it ends: whether the base clip goes on posing every frame, is posed
// only now and then (a small animal far off), or has stopped.
TEST_F(AnimationComponent, AnOverlayLiesOverTheClipUnderItAndLeavesNoTrace) {
  struct Case {
    const char* name;
    bool base_plays;
  };
  for (const Case c : {Case{"over a playing clip", true}, Case{"over a stopped clip", false}}) {
    SCOPED_TRACE(c.name);
    animation->clips.clear();
    animation->stop();
    // Over 2 s the leg moves 0.5 per second, and the yaw stays at 0, so any turn seen comes from
    // the overlay.
    animation->add_clip(slide("Walk", WrapMode::kLoop, 0, 1, 0, 0, 2));
    // Leg out by 0.5 and back, the body turned 30 degrees and back, over 1 s.
    auto jolt = std::make_shared<rt::AnimationClip>("Jolt", 1.0f, WrapMode::kOnce);
    // The leg's keys start at 7 to show that only the change from the first key is added; adding
    // the keyed values themselves would throw the leg 7 units out.
    jolt->add_track("Legs/FrontLeft", rt::TrackProperty::kPosition,
                    {{0, {7, 0, 0}}, {0.5f, {7.5f, 0, 0}}, {1, {7, 0, 0}}});
    jolt->add_track("", rt::TrackProperty::kRotation,
                    {{0, {0, 0, 0}}, {0.5f, {0, 30, 0}}, {1, {0, 0, 0}}});
    animation->add_clip(jolt);
    ASSERT_TRUE(animation->play("Walk"));
    run_for(0.4);
    // Stopping leaves the leg where the walk put it, at 0.2, and the overlay must return it there.
    if (!c.base_plays) animation->stop();
    const float base_x = leg_x();
    ASSERT_TRUE(animation->play_overlay("Jolt"));
    EXPECT_EQ(animation->playing_clip(), c.base_plays ? "Walk" : "");
    run_for(0.5);
    EXPECT_EQ(animation->playing_overlay(), "Jolt");
    // The walk has moved the leg on by 0.25 under the overlay's 0.5.
    EXPECT_NEAR(leg_x(), base_x + (c.base_plays ? 0.25f : 0) + 0.5f, 1e-3);
    EXPECT_NEAR(deer_yaw(), 30, 0.1);
    // In all 1.1 s have passed since the overlay began, so its 1 s is over, while a playing walk
    // has gone on by 0.55.
    run_for(0.6);
    EXPECT_EQ(animation->playing_overlay(), "");
    EXPECT_NEAR(leg_x(), base_x + (c.base_plays ? 0.55f : 0), 1e-3);
    // A yaw just below 0 may read as nearly 360, so the difference is taken as an angle.
    EXPECT_NEAR(rt::delta_angle(0, deer_yaw()), 0, 0.1);
  }
}

}  // namespace
