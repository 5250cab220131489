// Game controllers and the gyro through the input, fed as the platform feeds them: pads merged
// into one, their edges, a pad that goes away, the named axes and buttons they drive at a frame's
// real time, and the gyro's turn, which counts only while gyro aim is on.

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"
#include "runtime/input/pad_mapping.h"

namespace rt::input {
namespace {

constexpr double kFrame = 1.0 / 50;

class PadInputTest : public ::testing::Test {
 protected:
  PadInputTest() { engine_.add_system(&system_); }
  ~PadInputTest() override { engine_.remove_system(&system_); }
  void frame() { engine_.run_frame(kFrame); }

  Engine engine_;
  InputSystem system_;
};

TEST_F(PadInputTest, PadsMergeIntoOneWithTheEdgesOfEachFrame) {
  feed_pad_added(7);
  feed_pad_added(9);
  feed_pad_button(7, PadButton::kA, true);
  feed_pad_axis(7, PadAxis::kLeftX, -0.4f);
  feed_pad_axis(9, PadAxis::kLeftX, 0.9f);
  feed_pad_axis(9, PadAxis::kRightTrigger, 0.6f);
  frame();
  EXPECT_TRUE(pad_connected());
  EXPECT_TRUE(pad_button_down(PadButton::kA));
  EXPECT_FLOAT_EQ(pad_axis(PadAxis::kLeftX), 0.9f) << "the pad pushed furthest";
  EXPECT_TRUE(pad_button_down(PadButton::kRightTrigger)) << "a trigger past half way presses";

  feed_pad_button(9, PadButton::kA, true);
  feed_pad_button(7, PadButton::kA, false);
  frame();
  EXPECT_TRUE(pad_button(PadButton::kA)) << "the other pad holds it";
  EXPECT_FALSE(pad_button_down(PadButton::kA));
  EXPECT_FALSE(pad_button_up(PadButton::kA));

  // A press and its release between two frames are seen on two frames.
  feed_pad_button(7, PadButton::kB, true);
  feed_pad_button(7, PadButton::kB, false);
  frame();
  EXPECT_TRUE(pad_button_down(PadButton::kB));
  frame();
  EXPECT_TRUE(pad_button_up(PadButton::kB));

  // Events of a pad the platform never reported are dropped.
  feed_pad_button(3, PadButton::kStart, true);
  frame();
  EXPECT_FALSE(pad_button(PadButton::kStart));
}

TEST_F(PadInputTest, APadThatGoesLetsGoAndPressesDisconnectedForOneFrame) {
  feed_pad_added(1);
  feed_pad_button(1, PadButton::kRightShoulder, true);
  feed_pad_axis(1, PadAxis::kRightTrigger, 1);
  frame();
  feed_pad_removed(1);
  frame();
  EXPECT_FALSE(pad_connected());
  EXPECT_TRUE(pad_button_up(PadButton::kRightShoulder));
  EXPECT_TRUE(pad_button_up(PadButton::kRightTrigger));
  EXPECT_TRUE(pad_button_down(PadButton::kDisconnected));
  frame();
  EXPECT_FALSE(pad_button(PadButton::kDisconnected));

  // Plugged in again, it starts from rest.
  feed_pad_added(1);
  frame();
  EXPECT_TRUE(pad_connected());
  EXPECT_FALSE(pad_button(PadButton::kRightShoulder));
}

struct AxisCase {
  const char* name;
  PadAxis axis;
  float value;
  const char* reads;
  float expected;
};

void PrintTo(const AxisCase& c, std::ostream* out) {
  *out << c.name;
}

class PadAxes : public PadInputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(PadAxes, DriveTheNamedAxesAtTheFramesRealTime) {
  const AxisCase& c = GetParam();
  feed_pad_added(0);
  feed_pad_axis(0, c.axis, c.value);
  frame();
  EXPECT_NEAR(axis(c.reads), c.expected, 1e-5f);
}

// Past the dead zone of 0.15 a stick scales back to 0..1; the look follows the square of that at
// 160 a second, the zoom ten wheel notches (of 0.1) a second.
constexpr float kLookFrame = kStickLookPerSecond * kFrame;
INSTANTIATE_TEST_SUITE_P(
    Sticks, PadAxes,
    ::testing::Values(AxisCase{"RestingStickWalksNowhere", PadAxis::kLeftX, 0.14f, "Horizontal", 0},
                      AxisCase{"HalfPastTheDeadZone", PadAxis::kLeftY, 0.575f, "Vertical", 0.5f},
                      AxisCase{"FullLeft", PadAxis::kLeftX, -1, "Horizontal", -1},
                      AxisCase{"FullLook", PadAxis::kRightX, 1, "Mouse X", kLookFrame},
                      AxisCase{"HalfLookTurnsAQuarter", PadAxis::kRightY, -0.575f, "Mouse Y",
                               -0.25f * kLookFrame},
                      AxisCase{"TriggerZoomsIn", PadAxis::kLeftTrigger, 1, "Mouse ScrollWheel",
                               kPadZoomNotchesPerSecond* kFrame * 0.1f},
                      AxisCase{"WalkingStickDoesNotLook", PadAxis::kLeftX, 1, "Mouse X", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadInputTest, PadButtonsHoldTheNamedButtonsAndTheShoulderZoomsOut) {
  feed_pad_added(0);
  feed_pad_button(0, PadButton::kA, true);
  feed_pad_button(0, PadButton::kLeftShoulder, true);
  frame();
  EXPECT_TRUE(button_down("Jump"));
  EXPECT_TRUE(button("Jump"));
  EXPECT_FALSE(button("Crouch"));
  EXPECT_LT(axis("Mouse ScrollWheel"), 0);
  feed_pad_button(0, PadButton::kA, false);
  frame();
  EXPECT_TRUE(button_up("Jump"));
}

// A direction held in a menu moves the focus again and again, as a held key repeats: once at the
// push, after 0.4 s, then every 0.12 s, at the frames' real time whatever their length; let go
// and pushed again, it starts over.
TEST_F(PadInputTest, AHeldDirectionRepeatsAfterADelay) {
  const auto moves_while_held = [this](double frame_s, int frames, auto hold, auto let_go) {
    std::vector<int> moves;
    hold();
    for (int i = 0; i < frames; ++i) {
      engine_.run_frame(frame_s);
      if (pad_moved(PadDirection::kDown)) moves.push_back(i);
      EXPECT_FALSE(pad_moved(PadDirection::kUp));
    }
    let_go();
    engine_.run_frame(frame_s);
    EXPECT_FALSE(pad_moved(PadDirection::kDown)) << "let go";
    return moves;
  };
  feed_pad_added(0);
  const auto dpad = [](bool down) {
    return [down] { feed_pad_button(0, PadButton::kDpadDown, down); };
  };
  const auto stick = [](float y) { return [y] { feed_pad_axis(0, PadAxis::kLeftY, y); }; };
  // Frames of 0.03 s: 0.42 s is the first past the delay, each repeat 0.12 s after the last one
  // was due, so the leftover 0.02 s carries.
  EXPECT_EQ(moves_while_held(0.03, 24, dpad(true), dpad(false)), (std::vector<int>{0, 14, 18, 22}));
  EXPECT_EQ(moves_while_held(0.09, 11, stick(-0.9f), stick(0)),
            (std::vector<int>{0, 5, 6, 8, 9, 10}));
  EXPECT_EQ(moves_while_held(0.03, 5, dpad(true), dpad(false)), (std::vector<int>{0}))
      << "pushed again, the delay starts over";
}

TEST_F(PadInputTest, TheGyroLooksOnlyWhileOnAndARecentreDropsItsTurn) {
  feed_gyro({4, -2});
  frame();
  EXPECT_EQ(axis("Mouse X"), 0) << "gyro aim starts off";

  set_gyro_enabled(true);
  feed_gyro({4, -2});
  feed_gyro({1, 0});
  frame();
  EXPECT_FLOAT_EQ(axis("Mouse X"), 5 * kGyroLookPerDegree) << "readings add up within a frame";
  EXPECT_FLOAT_EQ(axis("Mouse Y"), -2 * kGyroLookPerDegree);
  frame();
  EXPECT_EQ(axis("Mouse X"), 0) << "a turn lasts one frame";

  feed_gyro({3, 3});
  frame();
  const uint64_t before = gyro_recentres();
  recentre_gyro();
  EXPECT_EQ(axis("Mouse X"), 0);
  EXPECT_EQ(gyro_recentres(), before + 1);
}

}  // namespace
}  // namespace rt::input
