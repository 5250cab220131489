// The hover thrusters: the push of one thruster by the distance its ray meets the ground, and a
// body dropped from above parachuteHeight that falls without drag, gets its drag back below it
// and comes to hover on four thrusters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "animals/bot.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "tests/animals/animal_fixture.h"

namespace {

using animals_test::AnimalTest;
using game::Bot;
using rt::Vec3;

class Hover : public AnimalTest {
 protected:
  // A ball of `mass` at `at` with Bot and no thrusters yet.
  Bot* bot(Vec3 at, float mass, float drag = 0) {
    rt::Object* o = point("Bot", at);
    o->add_component<rt::SphereCollider>()->radius = 0.3f;
    body = o->add_component<rt::RigidBody>();
    body->mass = mass;
    body->drag = drag;
    return o->add_component<Bot>();
  }
  // A thruster under the ball, tilted by `tilt_deg` about z.
  void thruster(Bot* b, Vec3 local, float tilt_deg = 0) {
    rt::Object* t = point("Thruster" + std::to_string(b->thrusters.size()), Vec3(0), &b->object());
    t->transform().set_local_position(local);
    t->transform().set_local_rotation(rt::euler(0, 0, tilt_deg));
    b->thrusters.push_back(t);
  }

  rt::RigidBody* body = nullptr;
};

struct ThrustCase {
  const char* name;
  float height;  // of the thruster above the ground
  float tilt_deg;
  float ray_length;  // where its ray meets the ground; beyond thrusterDistance: no hit
};

void PrintTo(const ThrustCase& c, std::ostream* out) {
  *out << c.name;
}

class ThrusterPush : public Hover, public ::testing::WithParamInterface<ThrustCase> {};

// Force = up x strength x (1 - distance / thrusterDistance) x dt x (mass + additionalMass),
// given for one physics step: the body's speed grows by force / mass x dt.
TEST_P(ThrusterPush, GrowsLinearlyAsTheGroundComesNearer) {
  const ThrustCase c = GetParam();
  ground(40);
  Bot* b = bot(Vec3(0, c.height + 0.5f, 0), 2);
  body->use_gravity = false;
  b->thrusterStrength = 1000;
  b->thrusterDistance = 4;
  b->additionalMass = 1;
  thruster(b, Vec3(0, -0.5f, 0), c.tilt_deg);
  steps(1);
  const float nearness = std::max(0.0f, 1 - c.ray_length / b->thrusterDistance);
  const float force = 1000 * nearness * kStep * (2 + 1);
  const Vec3 up = rt::euler(0, 0, c.tilt_deg) * rt::vec3::up;
  const Vec3 expected = up * (force / 2 * kStep);
  EXPECT_NEAR(rt::distance(body->velocity(), expected), 0, 1e-3 + 0.01f * rt::length(expected))
      << body->velocity().x << ", " << body->velocity().y;
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ThrusterPush,
    ::testing::Values(ThrustCase{"Near", 1, 0, 1}, ThrustCase{"Halfway", 2, 0, 2},
                      ThrustCase{"AtTheEnd", 3.9f, 0, 3.9f}, ThrustCase{"AtFullDistance", 4, 0, 4},
                      ThrustCase{"OutOfReach", 5, 0, 5},
                      ThrustCase{"Tilted", 1, 30, 1 / std::cos(30 * rt::kDeg2Rad)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hover, FallsWithoutDragUntilBelowParachuteHeightThenHovers) {
  ground(40);
  Bot* b = bot(Vec3(0, 56, 0), 1, 2);
  b->thrusterStrength = 250;
  b->thrusterDistance = 2;
  for (Vec3 corner : {Vec3(-0.5f, -0.4f, -0.5f), Vec3(0.5f, -0.4f, -0.5f), Vec3(-0.5f, -0.4f, 0.5f),
                      Vec3(0.5f, -0.4f, 0.5f)})
    thruster(b, corner);
  steps(1);
  EXPECT_FLOAT_EQ(b->tempDrag, 2);
  int guard = 0;
  while (b->transform().position().y >= b->parachuteHeight && ++guard < 500) {
    EXPECT_EQ(body->drag, 0) << "at " << b->transform().position().y;
    steps(1);
  }
  ASSERT_LT(guard, 500);
  steps(1);
  EXPECT_FLOAT_EQ(body->drag, 2);
  steps(1500);
  // Four thrusters hold the weight where 4 x 250 x (1 - d / 2) x dt = g.
  const float hover = 2 * (1 - 9.81f / (4 * 250 * kStep));
  const float thruster_height = b->transform().position().y - 0.4f;
  EXPECT_NEAR(thruster_height, hover, 0.05f);
  EXPECT_LT(rt::length(body->velocity()), 0.05f);
}

}  // namespace
