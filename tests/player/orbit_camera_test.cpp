// The orbit camera: ClampAngle, dragging round the holder within the pitch limits, the corner
// region it leaves to other controls, the scroll radius and its lower limit.

#include <gtest/gtest.h>

#include <string>

#include "player/camera_holder.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using game::CameraHolder;

struct ClampCase {
  float angle, min, max, expected;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
  *out << c.angle << " within " << c.min << " to " << c.max;
}

class ClampAngle : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngle, WrapsOnceThenClamps) {
  const ClampCase c = GetParam();
  EXPECT_FLOAT_EQ(CameraHolder::ClampAngle(c.angle, c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, ClampAngle,
                         ::testing::Values(ClampCase{-400, -20, 80, -20},  // -40, clamped
                                           ClampCase{400, -20, 80, 40},
                                           ClampCase{-370, -20, 80, -10},
                                           ClampCase{-800, -360, 360, -360},
                                           ClampCase{50, -20, 80, 50}, ClampCase{90, -20, 80, 80},
                                           ClampCase{-360, -400, 400, -360}));

class OrbitTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    holder = make("Holder");
    holder->transform().set_position({10, 0, 10});
    camera = make("OrbitCamera");
    camera->transform().set_rotation(rt::euler(10, 30, 0));
    orbit = camera->add_component<CameraHolder>();
    orbit->Holder = holder;
    frames(1);  // start, and the first placement (prevDistance 0 differs from 5)
  }
  float radius() const {
    return rt::distance(camera->transform().position(), holder->transform().position());
  }
  // Moves the pointer to a window point (pixels from the top-left) in a frame of its own, so
  // that the move gives no mouse axes, then holds the left button from the next frame on.
  void press_at(rt::Vec2 window_point) {
    rt::input::feed_pointer_move(window_point);
    frames(1);
    rt::input::feed_pointer_button(0, true);
  }

  rt::Object* holder = nullptr;
  rt::Object* camera = nullptr;
  CameraHolder* orbit = nullptr;
};

TEST_F(OrbitTest, StartsFromItsOwnAnglesAndLooksAtTheHolder) {
  EXPECT_NEAR(radius(), 5, 1e-4);
  EXPECT_LT(rt::angle(camera->transform().rotation(), rt::euler(10, 30, 0)), 0.01f);
  const rt::Vec3 to_holder =
      rt::normalized(holder->transform().position() - camera->transform().position());
  EXPECT_NEAR(rt::dot(camera->transform().forward(), to_holder), 1, 1e-5);
  EXPECT_GT(camera->transform().position().y, 0);  // a positive pitch is above the holder
}

TEST_F(OrbitTest, DraggingTurnsByTheAxesAndHidesAndLocksThePointer) {
  press_at({900, 400});
  axis("Mouse X", 2);   // 2 x 250 x 0.02 = 10 degrees of yaw
  axis("Mouse Y", -1);  // pitch up by 120 x 0.02 = 2.4 degrees
  frames(1);
  EXPECT_LT(rt::angle(camera->transform().rotation(), rt::euler(12.4f, 40, 0)), 0.01f);
  EXPECT_NEAR(radius(), 5, 1e-4);
  EXPECT_FALSE(rt::input::cursor_visible());
  EXPECT_TRUE(rt::input::cursor_locked());
  axis("Mouse Y", -100);  // far past the upper limit
  frames(1);
  EXPECT_LT(rt::angle(camera->transform().rotation(), rt::euler(80, 50, 0)), 0.01f);
  rt::input::feed_pointer_button(0, false);
  frames(1);
  EXPECT_TRUE(rt::input::cursor_visible());
  EXPECT_FALSE(rt::input::cursor_locked());
}

TEST_F(OrbitTest, SwitchedOffMidDragItGivesTheCursorBack) {
  press_at({900, 400});
  frames(1);
  ASSERT_TRUE(rt::input::cursor_locked());
  camera->set_active(false);  // the gun screen closes under the finger
  EXPECT_TRUE(rt::input::cursor_visible());
  EXPECT_FALSE(rt::input::cursor_locked());
}

struct CornerCase {
  const char* name;
  float dpi;
  rt::Vec2 window_point;  // on a 1280 x 720 screen
  bool blocked;
};

void PrintTo(const CornerCase& c, std::ostream* out) {
  *out << c.name;
}

class OrbitCorner : public OrbitTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(OrbitCorner, TheTopLeftCornerRegionBlocksTheFramesWork) {
  const CornerCase c = GetParam();
  rt::input::feed_dpi(c.dpi);
  press_at(c.window_point);
  const rt::Quat rotation = camera->transform().rotation();
  const rt::Vec3 position = camera->transform().position();
  orbit->currDistance = 8;  // a pending change of radius
  axis("Mouse X", 1);
  frames(1);
  const bool moved = rt::angle(camera->transform().rotation(), rotation) > 0.01f ||
                     rt::distance(camera->transform().position(), position) > 1e-3f;
  EXPECT_EQ(moved, !c.blocked);
  EXPECT_FLOAT_EQ(orbit->prevDistance, c.blocked ? 5 : 8);
  EXPECT_EQ(rt::input::cursor_visible(), c.blocked);
  EXPECT_EQ(rt::input::cursor_locked(), !c.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Points, OrbitCorner,
    ::testing::Values(CornerCase{"InsideTheCorner", 96, {100, 100}, true},
                      CornerCase{"JustRightOfIt", 96, {381, 100}, false},
                      CornerCase{"JustBelowIt", 96, {100, 251}, false},
                      CornerCase{"ADenseScreenWidensIt", 400, {700, 450}, true},
                      CornerCase{"ADenseScreenStillEnds", 400, {761, 450}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitTest, AScrollShortensTheRadiusByTwentyAndTheNextFrameRaisesItToTwo) {
  axis("Mouse ScrollWheel", 1);
  frames(1);
  EXPECT_FLOAT_EQ(orbit->currDistance, -15);
  EXPECT_NEAR(radius(), 15, 1e-3);  // placed through the holder, for one frame
  axis("Mouse ScrollWheel", 0);
  frames(1);
  EXPECT_FLOAT_EQ(orbit->currDistance, 2);
  EXPECT_NEAR(radius(), 2, 1e-4);
  EXPECT_FLOAT_EQ(orbit->prevDistance, 2);
}

TEST_F(OrbitTest, WithoutAHolderDraggingDoesNothingAndThePointerStaysFree) {
  orbit->Holder = nullptr;
  press_at({900, 400});
  const rt::Vec3 position = camera->transform().position();
  axis("Mouse X", 1);
  orbit->currDistance = 9;
  frames(1);
  EXPECT_EQ(camera->transform().position(), position);
  EXPECT_TRUE(rt::input::cursor_visible());
  EXPECT_FALSE(rt::input::cursor_locked());
}

}  // namespace
