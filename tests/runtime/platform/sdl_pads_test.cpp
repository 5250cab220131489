// SDL's controller events and gyro readings as the input takes them: stick values scaled to -1..1
// with up positive, triggers 0..1, the pad's buttons in the standard layout, and the turn a gyro
// reading makes for a pad and for a phone held sideways either way round.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"
#include "runtime/platform/sdl_events.h"
#include "runtime/platform/sdl_pads.h"

namespace {

class SdlPadEvents : public ::testing::Test {
 protected:
  SdlPadEvents() {
    engine_.add_system(&input_);
    rt::input::feed_pad_added(4);
  }
  ~SdlPadEvents() override { engine_.remove_system(&input_); }
  void forward(const SDL_Event& e) {
    rt::Vec2 pointer(0);
    rt::forward_sdl_event(e, {1280, 720}, {1280, 720}, false, pointer);
  }
  void axis(uint8_t which_axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 4;
    e.caxis.axis = which_axis;
    e.caxis.value = value;
    forward(e);
  }
  void button(uint8_t which_button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 4;
    e.cbutton.button = which_button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    forward(e);
  }
  void frame() { engine_.run_frame(1.0 / 60); }

  rt::Engine engine_;
  rt::input::InputSystem input_;
};

TEST_F(SdlPadEvents, SticksTriggersAndButtonsReachTheInput) {
  using rt::input::PadAxis;
  using rt::input::PadButton;
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
  axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  button(SDL_CONTROLLER_BUTTON_START, true);
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  button(SDL_CONTROLLER_BUTTON_MISC1, true);  // beyond the standard pad: dropped
  frame();
  EXPECT_FLOAT_EQ(rt::input::pad_axis(PadAxis::kLeftY), 1) << "up is positive";
  EXPECT_NEAR(rt::input::pad_axis(PadAxis::kRightX), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(rt::input::pad_axis(PadAxis::kRightTrigger), 1);
  EXPECT_TRUE(rt::input::pad_button_down(PadButton::kStart));
  EXPECT_TRUE(rt::input::pad_button_down(PadButton::kDpadLeft));
  EXPECT_TRUE(rt::input::pad_button_down(PadButton::kRightTrigger));
  EXPECT_GT(rt::input::axis("Vertical"), 0.99f);
}

struct GyroCase {
  const char* name;
  float rate[3];  // radians a second about x, y, z, as SDL reports them
  bool pad;
  bool right_side_up;
  rt::Vec2 turn;  // degrees in a second: to the right, upwards
};

void PrintTo(const GyroCase& c, std::ostream* out) {
  *out << c.name;
}

class GyroTurns : public ::testing::TestWithParam<GyroCase> {};

TEST_P(GyroTurns, FollowTheWayTheDeviceIsHeld) {
  const GyroCase& c = GetParam();
  const rt::Vec2 turn =
      c.pad ? rt::pad_gyro_turn(c.rate, 1) : rt::device_gyro_turn(c.rate, 1, c.right_side_up);
  EXPECT_NEAR(turn.x, c.turn.x, 1e-3);
  EXPECT_NEAR(turn.y, c.turn.y, 1e-3);
}

// One radian is 57.2958 degrees. A pad yaws about its y axis, anticlockwise seen from above (to
// the left) positive; a phone held sideways yaws about its own x axis.
constexpr float kDeg = 57.2958f;
INSTANTIATE_TEST_SUITE_P(
    Devices, GyroTurns,
    ::testing::Values(GyroCase{"PadTurnedLeft", {0, 1, 0}, true, true, {-kDeg, 0}},
                      GyroCase{"PadTippedUp", {1, 0, 0}, true, true, {0, kDeg}},
                      GyroCase{"PadRollIsIgnored", {0, 0, 1}, true, true, {0, 0}},
                      GyroCase{"PhoneRightSideUpTurnedRight", {-1, 0, 0}, false, true, {kDeg, 0}},
                      GyroCase{"PhoneFlippedTurnedRight", {1, 0, 0}, false, false, {kDeg, 0}},
                      GyroCase{"PhoneRightSideUpTippedUp", {0, -1, 0}, false, true, {0, kDeg}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
