// The character controller: steps, walls, slopes, ground and ledges, driven the way the player's
// code drives it (horizontal speed plus gravity, one move per fixed step).

#include <gtest/gtest.h>

#include <cmath>

#include "tests/runtime/physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using rt::Vec3;

class Controller : public PhysicsTest {
 protected:
  Controller() { wall("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }

  // A controller 2 m tall and 0.5 m in radius standing with its feet at `feet`.
  rt::CharacterController* player(Vec3 feet) {
    rt::Object* o = make("Player", feet + Vec3(0, 1.0f, 0));
    return o->add_component<rt::CharacterController>();
  }
  // Walks at `speed` (m/s, horizontal) for `steps` fixed steps, falling under gravity.
  void walk(rt::CharacterController* cc, Vec3 speed, int steps) {
    for (int i = 0; i < steps; ++i) {
      fall_speed_ = cc->is_grounded() ? -1.0f : fall_speed_ - 9.81f * 0.02f;
      cc->move((speed + Vec3(0, fall_speed_, 0)) * 0.02f);
      frames(1);
    }
  }
  static Vec3 feet(const rt::CharacterController* cc) {
    return cc->transform().position() - Vec3(0, 1.0f, 0);
  }
  float fall_speed_ = 0;
};

TEST_F(Controller, IsGroundedOnFlatGroundAndNotInTheAir) {
  rt::CharacterController* cc = player(Vec3(0, 0.5f, 0));
  walk(cc, Vec3(0), 1);
  EXPECT_FALSE(cc->is_grounded());
  walk(cc, Vec3(0), 40);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_TRUE(cc->collision_flags() & rt::kCollidedBelow);
  EXPECT_NEAR(feet(cc).y, cc->skin_width, 0.01f);
  walk(cc, Vec3(2, 0, 0), 25);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_NEAR(feet(cc).x, 1, 0.02f);
  EXPECT_NEAR(cc->velocity().x, 2, 0.01f);
}

TEST_F(Controller, ClimbsStepsUpToTheStepOffsetAndNoHigher) {
  struct Case {
    float height;
    bool climbs;
  };
  const Case cases[] = {{0.1f, true}, {0.3f, true}, {0.45f, false}, {0.8f, false}};
  float z = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.height);
    wall("Step", Vec3(3, c.height / 2, z), Vec3(2, c.height, 2));
    rt::CharacterController* cc = player(Vec3(0, 0.1f, z));
    walk(cc, Vec3(0), 20);
    walk(cc, Vec3(2, 0, 0), 75);
    if (c.climbs) {
      EXPECT_GT(feet(cc).x, 2.5f);
      EXPECT_NEAR(feet(cc).y, c.height + cc->skin_width, 0.02f);
      EXPECT_TRUE(cc->is_grounded());
    } else {
      EXPECT_LT(feet(cc).x, 2 - cc->radius);
      EXPECT_GT(feet(cc).x, 1.3f);
      EXPECT_NEAR(feet(cc).y, cc->skin_width, 0.02f);
    }
    z += 6;
  }
}

TEST_F(Controller, StopsAtAWallAndSlidesAlongItAtAnAngle) {
  wall("Wall", Vec3(2.5f, 1, 0), Vec3(1, 2, 20));
  rt::CharacterController* cc = player(Vec3(0, 0.1f, 0));
  walk(cc, Vec3(0), 20);
  walk(cc, Vec3(2, 0, 2), 50);  // 2 m along each axis if nothing were in the way
  EXPECT_NEAR(feet(cc).x, 2 - cc->radius - cc->skin_width, 0.02f);
  EXPECT_GT(feet(cc).z, 1.9f);
  EXPECT_TRUE(cc->collision_flags() & rt::kCollidedSides);
  walk(cc, Vec3(2, 0, 0), 20);  // straight at it: no further, no sideways drift
  EXPECT_NEAR(feet(cc).x, 2 - cc->radius - cc->skin_width, 0.02f);
  EXPECT_NEAR(feet(cc).z, 2, 0.1f);
}

TEST_F(Controller, WalksUpGentleSlopesAndNotUpSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{20, true}, {40, true}, {55, false}, {70, false}};
  float z = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slope " << c.degrees);
    // A long thin slab tilted about z, its lower edge buried at x = 2.
    rt::Object* ramp = make("Ramp", Vec3(0));
    box(ramp, Vec3(8, 0.2f, 2));
    const float a = c.degrees * rt::kDeg2Rad;
    ramp->transform().set_position_and_rotation(
        Vec3(2 + 4 * std::cos(a), 4 * std::sin(a) - 0.1f, z), rt::euler(0, 0, c.degrees));
    rt::CharacterController* cc = player(Vec3(0, 0.1f, z));
    walk(cc, Vec3(0), 20);
    walk(cc, Vec3(2, 0, 0), 150);  // 4 m past the foot of the ramp if nothing stops it
    if (c.climbs) {
      EXPECT_GT(feet(cc).y, 4 * std::tan(c.degrees * rt::kDeg2Rad) - 0.2f);
    } else {
      EXPECT_LT(feet(cc).y, 0.4f);
    }
    z += 8;
  }
}

TEST_F(Controller, FallsOffALedge) {
  wall("Ledge", Vec3(-2, 1.5f, 0), Vec3(4, 3, 4));  // top at y = 3, edge at x = 0
  rt::CharacterController* cc = player(Vec3(-2, 3.1f, 0));
  walk(cc, Vec3(0), 20);
  ASSERT_TRUE(cc->is_grounded());
  walk(cc, Vec3(2, 0, 0), 75);
  EXPECT_FALSE(cc->is_grounded());
  EXPECT_LT(feet(cc).y, 2.9f);
  walk(cc, Vec3(0), 60);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_NEAR(feet(cc).y, cc->skin_width, 0.02f);
}

TEST_F(Controller, MovesFreelyWithoutAPhysicsWorld) {
  world_.reset();
  rt::Object* o = make("Ghost", Vec3(0, -3, 0));
  auto* cc = o->add_component<rt::CharacterController>();
  cc->move(Vec3(1, -1, 0));
  EXPECT_EQ(o->transform().position(), Vec3(1, -4, 0));
  EXPECT_FALSE(cc->is_grounded());
}

}  // namespace
