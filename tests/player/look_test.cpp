// Look by the virtual mouse axes (pitch limits, yaw read back, the three axis modes, a frozen
// rigid body) and the drag turn by raw touches (resting finger, idle spin, drag direction).

#include <gtest/gtest.h>

#include <string>

#include "player/mouse_look.h"
#include "player/touch_rotation.h"
#include "runtime/input/input_feed.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using fixtures::PlayerTest;
using game::MouseLook;
using game::RotationAxes;
using game::TouchRotation;

// The angle between two rotations, in degrees.
float off(rt::Quat a, rt::Quat b) {
  return rt::angle(a, b);
}

// One row is one frame of MouseLook: the pose and stored pitch before it, the mouse axes during
// it, and what both must be afterwards.
struct LookCase {
  const char* name;
  RotationAxes axes;
  rt::Vec3 start;  // local Euler angles set by other code before the frame
  // The stored pitch, which has the opposite sign to the Euler x angle: a rotationY of 15 gives an
  // x of -15.
  float rotationY;
  float mouse_x, mouse_y;
  rt::Vec3 expected;  // local Euler angles after one frame
  float expected_rotationY;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const LookCase& c, std::ostream* out) {
  *out << c.name;
}

class LookAxes : public PlayerTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAxes, TurnsByTheAxesTimesSensitivity) {
  const LookCase c = GetParam();
  rt::Object* o = make("View");
  o->transform().set_local_euler_angles(c.start);
  auto* look = o->add_component<MouseLook>();
  look->axes = c.axes;
  // Seeding the stored pitch starts a case near a limit, so a single frame is enough to reach it.
  look->rotationY = c.rotationY;
  axis("Mouse X", c.mouse_x);
  axis("Mouse Y", c.mouse_y);
  frames(1);
  // Compared as rotations because one rotation has many Euler triples: a pitch of -15 and one of
  // 345 are the same.
  EXPECT_LT(off(o->transform().local_rotation(), rt::euler(c.expected)), 0.01f)
      << "read back " << o->transform().local_euler_angles().x << ", "
      << o->transform().local_euler_angles().y << ", " << o->transform().local_euler_angles().z;
  EXPECT_FLOAT_EQ(look->rotationY, c.expected_rotationY);
}

// One axis unit turns 15 degrees. At the top 60 + 15 = 75 is clamped to 60, at the bottom -55 - 15
// = -70 to -60. With both axes the yaw is read back, 30 + 15 = 45, while the pitch comes from
// rotationY, so the 20 of pitch and the 10 of roll set elsewhere are lost. The single-axis cases
// feed both axes to show that the other one is ignored.
INSTANTIATE_TEST_SUITE_P(
    Modes, LookAxes,
    ::testing::Values(
        LookCase{"PitchAtTheTopIgnoresMoreUpwardInput",
                 RotationAxes::MouseXAndY,
                 {0, 0, 0},
                 60,
                 0,
                 1,
                 {-60, 0, 0},
                 60},
        LookCase{"PitchStopsAtTheBottom",
                 RotationAxes::MouseXAndY,
                 {0, 0, 0},
                 -55,
                 0,
                 -1,
                 {60, 0, 0},
                 -60},
        LookCase{"YawKeepsATurnMadeByOtherCode",
                 RotationAxes::MouseXAndY,
                 {20, 30, 10},
                 0,
                 1,
                 0,
                 {0, 45, 0},
                 0},
        LookCase{
            "YawOnlyTurnsAboutItsOwnUp", RotationAxes::MouseX, {0, 30, 0}, 0, 1, 1, {0, 45, 0}, 0},
        LookCase{
            "PitchOnlyKeepsTheYaw", RotationAxes::MouseY, {0, 30, 0}, 0, 1, 1, {-15, 30, 0}, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The axis stays at 1 for both frames, so the yaw goes 15, then 45 by the outside turn, then 60. A
// look that kept its own yaw total would end at 30.
TEST_F(PlayerTest, LookYawSurvivesTurnsBetweenFrames) {
  rt::Object* o = make("View");
  o->add_component<MouseLook>();
  axis("Mouse X", 1);
  frames(1);
  o->transform().rotate({0, 1, 0}, 30, rt::Space::kWorld);
  frames(1);
  EXPECT_LT(off(o->transform().local_rotation(), rt::euler(0, 60, 0)), 0.01f);
}

struct FreezeCase {
  const char* name;
  bool look;
  bool turns;
};

void PrintTo(const FreezeCase& c, std::ostream* out) {
  *out << c.name;
}

class LookFreeze : public PlayerTest, public ::testing::WithParamInterface<FreezeCase> {};

// The case without a look is the control: it shows that the same torque does turn a free body.
TEST_P(LookFreeze, ARigidBodyUnderTheLookIsNeverTurnedByPhysics) {
  const FreezeCase c = GetParam();
  rt::Object* o = make("Body");
  o->add_component<rt::BoxCollider>();
  auto* body = o->add_component<rt::RigidBody>();
  if (c.look) o->add_component<MouseLook>()->axes = RotationAxes::MouseX;
  // The look gets a frame to set freeze_rotation before the torque is applied.
  frames(1);
  EXPECT_EQ(body->freeze_rotation, c.look);
  body->add_torque({0, 0, 90}, rt::ForceMode::kVelocityChange);
  frames(10);
  // Comparing the outcome of the 5 degree threshold with the flag lets one line check both the
  // frozen and the turning body.
  EXPECT_EQ(off(o->transform().rotation(), rt::identity_rotation()) > 5, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Bodies, LookFreeze,
                         ::testing::Values(FreezeCase{"WithLook", true, false},
                                           FreezeCase{"WithoutLook", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TouchTurn : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    model = make("Model");
    model->transform().set_rotation(kTilt);
    turn = model->add_component<TouchRotation>();
  }
  // The touch id is the same in every call, so a kMoved continues the touch that kBegan opened.
  static void finger(rt::input::TouchPhase phase, rt::Vec2 window_position) {
    rt::input::feed_touch(7, phase, window_position);
  }

  // With a tilted model, a turn about its own up axis and one about the world's vertical give
  // different results, so the tests can tell them apart.
  const rt::Quat kTilt = rt::euler(30, 0, 0);
  rt::Object* model = nullptr;
  TouchRotation* turn = nullptr;
};

// Ten frames of idle spin would add 2 degrees, far over the tolerance.
TEST_F(TouchTurn, ARestingFingerNeitherTurnsNorSpins) {
  finger(rt::input::TouchPhase::kBegan, {400, 300});
  frames(10);
  EXPECT_LT(off(model->transform().rotation(), kTilt), 1e-3f);
}

struct SpinCase {
  double time_scale;
  int frames;
  float degrees;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
  *out << "time scale " << c.time_scale << " for " << c.frames << " frames";
}

class TouchSpin : public TouchTurn, public ::testing::WithParamInterface<SpinCase> {};

// The turn is multiplied on the right of the tilt, which makes it a turn about the model's own
// axis.
TEST_P(TouchSpin, NoTouchSpinsTenDegreesPerSecondOfGameTime) {
  const SpinCase c = GetParam();
  engine->set_time_scale(c.time_scale);
  frames(c.frames);
  // About its own up axis: the tilt stays.
  EXPECT_LT(off(model->transform().rotation(), kTilt * rt::euler(0, c.degrees, 0)), 0.01f);
}

// A frame is 0.02 s, so 50 frames at full speed are one second and 10 degrees. Half speed gives 5,
// and a stopped clock none.
INSTANTIATE_TEST_SUITE_P(Times, TouchSpin,
                         ::testing::Values(SpinCase{1, 50, 10}, SpinCase{1, 5, 1},
                                           SpinCase{0.5, 50, 5}, SpinCase{0, 50, 0}));

struct DragCase {
  const char* name;
  rt::Vec2 move;  // window pixels, y down
  float degrees;  // about the world's vertical
};

void PrintTo(const DragCase& c, std::ostream* out) {
  *out << c.name;
}

class TouchDrag : public TouchTurn, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TouchDrag, ADragTurnsAboutTheWorldVerticalAgainstItsDirection) {
  const DragCase c = GetParam();
  const rt::Vec2 start{400, 300};
  finger(rt::input::TouchPhase::kBegan, start);
  // The finger rests first. Any idle spin in these frames would show in the check below, which
  // starts from the untouched tilt.
  frames(2);
  finger(rt::input::TouchPhase::kMoved, start + c.move);
  frames(1);
  // Multiplied on the left, the turn is about the world's vertical, unlike the idle spin.
  const rt::Quat expected = rt::euler(0, c.degrees, 0) * kTilt;
  EXPECT_LT(off(model->transform().rotation(), expected), 0.01f);
  // Neither the last move may be applied again, which would add 7 degrees a frame in the first
  // case, nor the idle spin resume while the finger is down.
  frames(3);  // the finger rests again
  EXPECT_LT(off(model->transform().rotation(), expected), 0.01f);
}

// Each pixel to the right turns the model by -0.7 degrees: 10 give -7 and -20 give 14. Vertical
// movement counts for nothing, so UpAndRight matches Right.
INSTANTIATE_TEST_SUITE_P(Drags, TouchDrag,
                         ::testing::Values(DragCase{"Right", {10, 0}, -7},
                                           DragCase{"Left", {-20, 0}, 14},
                                           DragCase{"UpAndRight", {10, -40}, -7},
                                           DragCase{"StraightDown", {0, 30}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
