/*
 * Runs the math functions over tables of worked cases and compares the results through a few
 * helpers that print both values when they fail. Angles are in degrees, +z is forward, +y is up
 * and rotations are left-handed, with roll applied first, then pitch, then yaw. One rotation can
 * be written with different numbers, so rotations are compared by the angle between them and Euler
 * angles modulo 360. The damping tests feed the velocity of each call into the next, as a caller
 * would over many frames.
 */
#include "runtime/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace rt {
namespace {

std::string str(Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  // The tolerance is on the distance between the two points, not on each component. A NaN makes
  // the comparison false and so fails the check.
  if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << str(actual) << " is not " << str(expected);
}

// Angles compare modulo 360, so 359.9999 is as good as 0.
testing::AssertionResult same_angles(Vec3 actual, Vec3 expected, float tolerance = 2e-3f) {
  for (int i = 0; i < 3; ++i) {
    // delta_angle() is signed, so without fabs() a difference in the negative direction would
    // pass.
    if (std::fabs(delta_angle(actual[i], expected[i])) > tolerance) {
      return testing::AssertionFailure() << str(actual) << " is not " << str(expected);
    }
  }
  return testing::AssertionSuccess();
}

// Works on the angle between the two, so q and -q count as the same rotation.
testing::AssertionResult same_rotation(Quat actual, Quat expected, float tolerance_deg = 1e-2f) {
  const float off = angle(actual, expected);
  if (off <= tolerance_deg) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "rotations differ by " << off << " degrees";
}

testing::AssertionResult in_range(Vec3 angles) {
  for (int i = 0; i < 3; ++i) {
    // Written as a negated range so that NaN, which fails both comparisons, is reported as out of
    // range.
    if (!(angles[i] >= 0.0f && angles[i] < 360.0f)) {
      return testing::AssertionFailure() << str(angles) << " leaves [0, 360)";
    }
  }
  return testing::AssertionSuccess();
}

TEST(EulerAngles, ReadBackInZeroTo360AndRebuildTheSameRotation) {
  struct Case {
    Vec3 in;
    Vec3 back;
  };
  // The angles read back may differ from those put in: -200 becomes 160, and 370 and 720 become 10
  // and 0. The pitches 85.5, 89 and -89 are close to the vertical but must still give yaw and roll
  // back separately.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{-60, -60, -60}, {300, 300, 300}},
      {{10, -200, 100}, {10, 160, 100}},
      {{45, 370, 720}, {45, 10, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{89, 10, 20}, {89, 10, 20}},
      {{-89, 200, -170}, {271, 200, 190}},
      {{85.5f, 123, 321}, {85.5f, 123, 321}},
      // Pitch past the vertical is the same rotation as a smaller pitch facing the other way.
      {{120, 0, 0}, {60, 180, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("euler" + str(c.in));
    const Quat q = euler(c.in);
    const Vec3 back = euler_angles(q);
    EXPECT_TRUE(in_range(back));
    EXPECT_TRUE(same_angles(back, c.back));
    // Checks the rotation itself as well, since other angles than those put in are fine only if
    // they rebuild it.
    EXPECT_TRUE(same_rotation(euler(back), q));
  }
}

TEST(EulerAngles, StraightUpOrDownPutsTheWholeTurnIntoYaw) {
  struct Case {
    Vec3 in;
    Vec3 back;
  };
  // Looking straight down, roll and yaw turn about the same axis (y - z counts); straight up, y +
  // z.
  const std::vector<Case> cases = {
      {{90, 30, 0}, {90, 30, 0}},    {{-90, 30, 0}, {270, 30, 0}}, {{90, 20, 10}, {90, 10, 0}},
      {{-90, 20, 10}, {270, 30, 0}}, {{90, 0, 0}, {90, 0, 0}},
  };
  // For pitch 90, yaw 20 and roll 10 the yaw read back is 20 - 10 = 10; for pitch -90 it is 20 +
  // 10 = 30. Roll comes back as 0 in both.
  for (const Case& c : cases) {
    SCOPED_TRACE("euler" + str(c.in));
    const Quat q = euler(c.in);
    const Vec3 back = euler_angles(q);
    EXPECT_TRUE(in_range(back));
    // The tolerance is wider than the default because at the vertical a small rounding error in
    // the quaternion can shift the angles by much more.
    EXPECT_TRUE(same_angles(back, c.back, 1e-2f));
    EXPECT_TRUE(same_rotation(euler(back), q));
  }
}

TEST(EulerAngles, ZeroQuaternionReadsBackAsZero) {
  // A zero quaternion has no direction to read; the result must be plain zeros and not NaN from a
  // division by its length.
  EXPECT_TRUE(near(euler_angles(Quat(0, 0, 0, 0)), vec3::zero));
}

TEST(Rotation, TurnsDirectionsTheLeftHandedWay) {
  struct Case {
    const char* name;
    Quat rotation;
    Vec3 in;
    Vec3 out;
  };
  // In "pitch before yaw", pitch leaves right where it is and yaw then turns it to back; with yaw
  // first it would end as up. In "roll before yaw", roll turns up to left and yaw turns left to
  // forward.
  const std::vector<Case> cases = {
      {"yaw +90 turns forward to right", euler(0, 90, 0), vec3::forward, vec3::right},
      {"yaw -90 turns forward to left", euler(0, -90, 0), vec3::forward, vec3::left},
      {"pitch +90 turns forward to down", euler(90, 0, 0), vec3::forward, vec3::down},
      {"pitch -90 turns forward to up", euler(-90, 0, 0), vec3::forward, vec3::up},
      {"roll +90 turns right to up", euler(0, 0, 90), vec3::right, vec3::up},
      {"axis +y turns forward to right", angle_axis(90, vec3::up), vec3::forward, vec3::right},
      {"non-unit axis", angle_axis(90, Vec3(0, 5, 0)), vec3::forward, vec3::right},
      {"zero axis leaves it", angle_axis(90, vec3::zero), vec3::forward, vec3::forward},
      // These two only come out right if z goes first, then x, then y.
      {"pitch before yaw", euler(90, 90, 0), vec3::right, vec3::back},
      {"roll before yaw", euler(0, 90, 90), vec3::up, vec3::forward},
      {"inverse undoes yaw", inverse(euler(0, 90, 0)), vec3::right, vec3::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(near(c.rotation * c.in, c.out));
  }
}

TEST(LookRotation, PointsForwardAndKeepsUpAsNearAsItCan) {
  // Each of the two equal components of a unit vector at 45 degrees.
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Vec3 forward;
    Vec3 up;
    Vec3 expected_up;
  };
  // The up that comes out is the given one made perpendicular to forward: for forward (0, -1, 1)
  // and up (0, 1, 0) it is (0, h, h). When up is zero or runs along forward it says nothing about
  // roll, and the last three cases fix what is used instead.
  const std::vector<Case> cases = {
      {"forward", vec3::forward, vec3::up, vec3::up},
      {"right", vec3::right, vec3::up, vec3::up},
      {"back, long forward", Vec3(0, 0, -7), vec3::up, vec3::up},
      {"pitched down 45", Vec3(0, -1, 1), vec3::up, Vec3(0, h, h)},
      {"up tilted towards right", vec3::forward, Vec3(1, 1, 0), Vec3(h, h, 0)},
      {"up upside down", vec3::forward, vec3::down, vec3::down},
      {"straight up, up along forward", vec3::up, vec3::up, vec3::back},
      {"straight down, up along forward", vec3::down, vec3::up, vec3::forward},
      {"zero up", vec3::right, vec3::zero, vec3::up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quat q = look_rotation(c.forward, c.up);
    // Only a quaternion of length 1 is a pure rotation.
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(near(q * vec3::forward, normalized(c.forward)));
    // The forward check alone would accept any roll about that direction.
    EXPECT_TRUE(near(q * vec3::up, c.expected_up));
  }
}

TEST(LookRotation, MatchesTheEulerRotationItDescribes) {
  EXPECT_TRUE(same_rotation(look_rotation(vec3::right), euler(0, 90, 0)));
  EXPECT_TRUE(same_rotation(look_rotation(Vec3(0, -1, 1)), euler(45, 0, 0)));
  // A zero forward gives no direction to look in, so the result is no rotation.
  EXPECT_TRUE(same_rotation(look_rotation(vec3::zero), identity_rotation()));
  EXPECT_TRUE(same_rotation(look_rotation(vec3::forward, vec3::left), euler(0, 0, 90)));
}

TEST(FromToRotation, TurnsFromOntoTo) {
  struct Case {
    const char* name;
    Vec3 from;
    Vec3 to;
  };
  // For opposite directions the cross product is zero and gives no axis, so one has to be chosen.
  // The nearly opposite and nearly equal cases have a very short cross product, where rounding
  // matters most.
  const std::vector<Case> cases = {
      {"quarter", vec3::forward, vec3::right},
      {"non-unit", Vec3(0, 0, 3), Vec3(0, 2, 2)},
      {"same", vec3::up, vec3::up},
      {"opposite", vec3::forward, vec3::back},
      {"opposite vertical", vec3::up, vec3::down},
      {"nearly opposite", vec3::forward, Vec3(1e-3f, 0, -1)},
      {"nearly the same", vec3::forward, Vec3(1e-3f, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quat q = from_to_rotation(c.from, c.to);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(near(q * normalized(c.from), normalized(c.to)));
    // The turn must be no larger than the angle between the directions; a larger one would contain
    // a needless twist about the target.
    EXPECT_NEAR(angle(q, identity_rotation()), angle(c.from, c.to), 1e-2f);
  }
  // Turning round a horizontal direction turns about the vertical rather than flipping over.
  EXPECT_TRUE(near(from_to_rotation(vec3::forward, vec3::back) * vec3::up, vec3::up));
  EXPECT_TRUE(same_rotation(from_to_rotation(vec3::zero, vec3::up), identity_rotation()));
}

TEST(Angles, DeltaAngleIsTheShortSignedWayAcrossZero) {
  struct Case {
    float current, target, expected;
  };
  // Results lie in (-180, 180]. From 10 to 350 the difference 340 becomes 340 - 360 = -20, and an
  // exact half turn is +180 from either side, while 181 becomes -179.
  const std::vector<Case> cases = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180},
      {0, 190, -170}, {720, 10, 10}, {-30, 30, 60}, {359, 1, 2},   {90, 90, 0},
      {0, 181, -179}, {0, 179, 179}, {-720, 0, 0},  {45, -315, 0}, {1e-6f, 0, -1e-6f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(delta_angle(c.current, c.target), c.expected, 1e-4f)
        << c.current << " -> " << c.target;
  }
}

TEST(Angles, LerpAngleTakesTheShortWayAndClampsT) {
  struct Case {
    float a, b, t, expected;
  };
  // From 0 to 270 the short way is -90, so half of it is -45, the same as 315. A t of 2 counts as
  // 1 and a t of -1 as 0.
  const std::vector<Case> cases = {
      {350, 10, 0.5f, 0}, {10, 350, 0.25f, 5}, {0, 270, 0.5f, 315}, {350, 10, 2, 10},
      {350, 10, -1, 350}, {90, 90, 0.7f, 90},  {-10, 10, 0.5f, 0},  {0, 180, 0.5f, 90},
  };
  for (const Case& c : cases) {
    const float result = lerp_angle(c.a, c.b, c.t);
    // Compared as angles, because halfway from 350 to 10 may come out as 360 and is just as right
    // as 0.
    EXPECT_NEAR(delta_angle(result, c.expected), 0.0f, 1e-4f)
        << c.a << " -> " << c.b << " at " << c.t << " gave " << result;
  }
}

TEST(Angles, RepeatStaysInsideZeroToLength) {
  struct Case {
    float t, length, expected;
  };
  // A value of -1e-6 is the hard one: 360 - 1e-6 rounds to 360 in a float, which is already
  // outside the range, so 0 is expected.
  const std::vector<Case> cases = {
      {370, 360, 10},   {-10, 360, 350}, {360, 360, 0},    {0, 360, 0},
      {-1e-6f, 360, 0}, {7.5f, 2.5f, 0}, {-0.5f, 2, 1.5f}, {5, 0, 0},
  };
  for (const Case& c : cases) {
    const float r = repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-4f) << c.t << " mod " << c.length;
    // With length 0 the result is 0, which is not below the length, so the upper bound is checked
    // for positive lengths only.
    if (c.length > 0) {
      EXPECT_LT(r, c.length);
    }
    EXPECT_GE(r, 0.0f);
  }
}

TEST(Interpolation, ClampsItsFactorToZeroOne) {
  const Quat from = identity_rotation();
  const Quat to = euler(0, 90, 0);
  struct Case {
    float t, expected;
  };
  // The expected column is t after clamping, and the three blends below are worked out from it: at
  // t = 3 the first gives 2 + 4 * 1 = 6.
  const std::vector<Case> cases = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(lerp(2, 6, c.t), 2 + 4 * c.expected);
    EXPECT_TRUE(near(lerp(vec3::zero, Vec3(4, 0, -8), c.t), Vec3(4, 0, -8) * c.expected));
    EXPECT_TRUE(same_rotation(slerp(from, to, c.t), euler(0, 90 * c.expected, 0)));
  }
  EXPECT_FLOAT_EQ(clamp01(-0.5f), 0);
  EXPECT_FLOAT_EQ(clamp01(1.5f), 1);
  EXPECT_FLOAT_EQ(clamp(5, -2, 3), 3);
  EXPECT_FLOAT_EQ(clamp(-5, -2, 3), -2);
}

TEST(Interpolation, SlerpTakesTheShortWay) {
  // From 350 to 10 the short way crosses 0 and is 20 degrees long; the long way would have its
  // middle at 180.
  EXPECT_TRUE(same_rotation(slerp(euler(0, 350, 0), euler(0, 10, 0), 0.5f), identity_rotation()));
  // q and -q are the same rotation; the blend must not swing the long way round.
  const Quat negated = -euler(0, 40, 0);
  EXPECT_TRUE(same_rotation(slerp(identity_rotation(), negated, 0.5f), euler(0, 20, 0)));
}

TEST(Angles, BetweenDirectionsAndRotations) {
  EXPECT_FLOAT_EQ(angle(vec3::right, vec3::left), 180);
  EXPECT_FLOAT_EQ(angle(vec3::right, Vec3(0, 0, 5)), 90);
  // An arc cosine of the dot product would fail here: the cosine of 1e-4 radians is 1 - 5e-9,
  // which rounds to 1 in a float and gives an angle of 0.
  EXPECT_NEAR(angle(vec3::right, Vec3(1, 1e-4f, 0)), 1e-4f * kRad2Deg, 1e-6f);
  // A zero vector has no direction, and the angle is defined as 0 rather than NaN.
  EXPECT_EQ(angle(vec3::zero, vec3::up), 0);
  EXPECT_EQ(angle(vec3::zero, Vec3(-1, -1, -1)), 0);
  EXPECT_NEAR(angle(euler(0, 10, 0), euler(0, 350, 0)), 20, 1e-3f);
  EXPECT_NEAR(angle(euler(0, 40, 0), -euler(0, 40, 0)), 0, 1e-3f);
  EXPECT_NEAR(angle(identity_rotation(), euler(0, 180, 0)), 180, 1e-3f);
}

TEST(MoveTowards, StepsByAtMostMaxDeltaAndStopsOnTarget) {
  struct Case {
    float current, target, max_delta, expected;
  };
  // A negative max_delta moves away from the target: from 0 towards 10 by -1 gives -1.
  const std::vector<Case> cases = {{0, 10, 3, 3}, {10, 0, 3, 7},   {0, 2, 3, 2},
                                   {5, 5, 1, 5},  {-1, -4, 1, -2}, {0, 10, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(move_towards(c.current, c.target, c.max_delta), c.expected)
        << c.current << " -> " << c.target << " by " << c.max_delta;
  }
  const Vec3 target(3, 4, 0);
  // The target is 5 away, so a step of 2 covers two fifths of it: (1.2, 1.6, 0).
  EXPECT_TRUE(near(move_towards(vec3::zero, target, 2), Vec3(1.2f, 1.6f, 0)));
  // A step longer than the way left must land on the target exactly, hence the comparison without
  // a tolerance.
  EXPECT_EQ(move_towards(vec3::zero, target, 10), target);
  // The distance is 0 here, so a direction found by dividing by it would be NaN.
  EXPECT_EQ(move_towards(target, target, 0), target);
  EXPECT_TRUE(
      same_rotation(rotate_towards(identity_rotation(), euler(0, 90, 0), 30), euler(0, 30, 0)));
  EXPECT_TRUE(
      same_rotation(rotate_towards(identity_rotation(), euler(0, 90, 0), 200), euler(0, 90, 0)));
}

struct DampCase {
  float smooth_time;
  float dt;
  // Speed towards the target at the start, as when the target has just stopped ahead.
  float initial_speed;
};

// googletest finds this overload by its name and argument type and uses it to show the parameter
// of a failing case.
void PrintTo(const DampCase& c, std::ostream* out) {
  *out << "smooth time " << c.smooth_time << " s, step " << c.dt << " s, start speed "
       << c.initial_speed;
}

class SmoothDamp : public testing::TestWithParam<DampCase> {};

TEST_P(SmoothDamp, ConvergesWithoutOvershoot) {
  const DampCase c = GetParam();
  float x = 0;
  // smooth_damp() takes the velocity by reference and updates it, so the same variable must be
  // passed on every step.
  float v = c.initial_speed;
  float previous = x;
  // Runs for ten smooth times plus one second; the extra second gives the case with smooth time 0
  // some steps as well.
  for (float t = 0; t < 10 * c.smooth_time + 1; t += c.dt) {
    x = smooth_damp(x, 10, v, c.smooth_time, c.dt);
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(v));
    ASSERT_LE(x, 10.0f);
    // With the check before it, this rules out both passing the target and swinging back.
    ASSERT_GE(x, previous);
    previous = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-2f);
}

TEST_P(SmoothDamp, VectorConvergesWithoutPassingTheTarget) {
  const DampCase c = GetParam();
  const Vec3 start(0, 0, 0);
  // At distance 10, as in the scalar test: the length of (6, 0, -8) is 10.
  const Vec3 target(6, 0, -8);
  Vec3 p = start;
  Vec3 v = normalized(target - start) * c.initial_speed;
  for (float t = 0; t < 10 * c.smooth_time + 1; t += c.dt) {
    p = smooth_damp(p, target, v, c.smooth_time, c.dt);
    // The product of the whole way and the way still left turns negative once p is beyond the
    // target.
    ASSERT_GE(dot(target - start, target - p), 0.0f) << str(p);
  }
  EXPECT_TRUE(near(p, target, 1e-2f));
}

// Besides two ordinary frame rates, this covers a step longer than the smooth time, a smooth time
// of 0, and a start speed that would carry the value past the target if it were not held back.
INSTANTIATE_TEST_SUITE_P(Steps, SmoothDamp,
                         testing::Values(DampCase{0.3f, 1 / 60.0f, 0}, DampCase{2.0f, 1 / 30.0f, 0},
                                         DampCase{0.3f, 0.5f, 0}, DampCase{0.0f, 1 / 60.0f, 0},
                                         DampCase{0.3f, 1 / 60.0f, 80}));

TEST(SmoothDampLimits, MaxSpeedBoundsEachStep) {
  const float max_speed = 2;
  const float dt = 1 / 60.0f;
  float x = 0;
  float v = 0;
  for (int i = 0; i < 600; ++i) {
    const float before = x;
    x = smooth_damp(x, 100, v, 0.5f, dt, max_speed);
    // The factor 1.001 allows for float rounding only.
    ASSERT_LE(x - before, max_speed * dt * 1.001f);
  }
  // 600 steps of 1/60 s are 10 s, so top speed would cover 20. More than half of that is asked
  // for, so a value that hardly moves does not pass.
  EXPECT_GT(x, 10 * max_speed * 0.5f);

  Vec3 p = vec3::zero;
  Vec3 pv = vec3::zero;
  for (int i = 0; i < 600; ++i) {
    const Vec3 before = p;
    // The limit holds for the length of the step, not for each component: the target is 100 away
    // along a slanted line.
    p = smooth_damp(p, Vec3(0, 60, 80), pv, 0.5f, dt, max_speed);
    ASSERT_LE(distance(p, before), max_speed * dt * 1.001f);
  }
}

TEST(SmoothDampLimits, ZeroStepChangesNothing) {
  // With a step of 0, a velocity worked out as change over time would divide by zero. Both the
  // value and the velocity must come back exactly as they were.
  float v = 3;
  EXPECT_EQ(smooth_damp(1, 10, v, 0.3f, 0), 1);
  EXPECT_EQ(v, 3);
  Vec3 pv(1, 2, 3);
  EXPECT_EQ(smooth_damp(vec3::one, vec3::zero, pv, 0.3f, 0), vec3::one);
  EXPECT_EQ(pv, Vec3(1, 2, 3));
}

TEST(Vectors, NormalizeAndProject) {
  EXPECT_TRUE(near(normalized(Vec3(0, 3, 4)), Vec3(0, 0.6f, 0.8f)));
  // A vector this short is treated as having no direction and becomes zero.
  EXPECT_EQ(normalized(Vec3(1e-7f, 0, 0)), vec3::zero);
  EXPECT_TRUE(near(project_on_plane(Vec3(1, 2, 3), vec3::up), Vec3(1, 0, 3)));
  // The normal need not have length 1: the part removed is 10 / 25 of (0, 5, 0), which is (0, 2,
  // 0). A zero normal removes nothing.
  EXPECT_TRUE(near(project_on_plane(Vec3(1, 2, 3), Vec3(0, 5, 0)), Vec3(1, 0, 3)));
  EXPECT_TRUE(near(project_on_plane(Vec3(1, 2, 3), vec3::zero), Vec3(1, 2, 3)));
}

TEST(Trs, ScalesThenRotatesThenTranslates) {
  const Mat4 m = trs(Vec3(10, 0, 0), euler(0, 90, 0), Vec3(2, 1, 3));
  struct Case {
    const char* name;
    Vec3 in;
    Vec3 point;
    Vec3 direction;
  };
  // Forward is scaled to (0, 0, 3), turned by the yaw to (3, 0, 0) and then moved to (13, 0, 0). A
  // direction goes through the same scale and turn but is not moved.
  const std::vector<Case> cases = {
      {"origin", vec3::zero, Vec3(10, 0, 0), vec3::zero},
      {"forward", vec3::forward, Vec3(13, 0, 0), Vec3(3, 0, 0)},
      {"right", vec3::right, Vec3(10, 0, -2), Vec3(0, 0, -2)},
      {"up", vec3::up, Vec3(10, 1, 0), vec3::up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(near(transform_point(m, c.in), c.point));
    EXPECT_TRUE(near(transform_direction(m, c.in), c.direction));
    // No scale component is 0, so the matrix can be inverted and must lead back to the input.
    EXPECT_TRUE(near(transform_point(glm::inverse(m), c.point), c.in));
  }
}

}  // namespace
}  // namespace rt
