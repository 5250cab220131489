// Rigid bodies: force modes, drag, the explosion push, the centre of mass and determinism.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/runtime/physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using rt::ForceMode;
using rt::Vec3;

// Each test gives a body a push or setting and checks its velocity or pose, either straight after
// the call or after frames of 0.02 s. The helper `ball` switches gravity off, so a speed can be
// worked out by hand from the push and the 2 kg mass. The determinism test stands outside the
// fixture: it calls `simulate_pile` twice, each call building its own engine and world, and
// compares the final poses.
class Bodies : public PhysicsTest {
 protected:
  // A 2 kg ball floating at `position`.
  rt::RigidBody* ball(Vec3 position) {
    rt::Object* o = make("Ball", position);
    rt::RigidBody* rb = body(o);
    rb->mass = 2;
    rb->use_gravity = false;
    sphere(o, 0.5f);
    return rb;
  }
};

TEST_F(Bodies, ForceModesChangeTheVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float speed_now;         // right after the call
    float speed_after_step;  // after one 0.02 s step
  };
  // With 10 along x on 2 kg, a force gives 10 / 2 * 0.02 = 0.1 m/s and an acceleration 0.2 m/s,
  // both only once a step has run; an impulse gives 5 m/s and a velocity change 10 m/s at once.
  const Case cases[] = {
      {ForceMode::kForce, 0, 10 / 2.0f * 0.02f},
      {ForceMode::kAcceleration, 0, 10 * 0.02f},
      {ForceMode::kImpulse, 10 / 2.0f, 10 / 2.0f},
      {ForceMode::kVelocityChange, 10, 10},
  };
  float z = 0;
  std::vector<rt::RigidBody*> balls;
  for (const Case& c : cases) {
    // Balls 5 m apart with a radius of 0.5 m cannot meet during the single step.
    rt::RigidBody* rb = ball(Vec3(0, 0, z += 5));
    rb->add_force(Vec3(10, 0, 0), c.mode);
    EXPECT_NEAR(rb->velocity().x, c.speed_now, 1e-5f);
    balls.push_back(rb);
  }
  frames(1);
  for (size_t i = 0; i < balls.size(); ++i)
    EXPECT_NEAR(balls[i]->velocity().x, cases[i].speed_after_step, 1e-4f) << "case " << i;
}

TEST_F(Bodies, DragTakesItsShareOfTheSpeedEachStep) {
  rt::RigidBody* rb = ball(Vec3(0));
  rb->drag = 5;
  rb->set_velocity(Vec3(10, 0, 0));
  frames(1);
  // One step keeps 1 - 5 * 0.02 = 0.9 of the speed, so 10 becomes 9 m/s.
  EXPECT_NEAR(rb->velocity().x, 10 * (1 - 5 * 0.02f), 1e-3f);
}

TEST_F(Bodies, ExplosionPushFallsOffWithDistanceToTheClosestPoint) {
  struct Case {
    Vec3 position;  // of a ball of radius 0.5 around an explosion of radius 5 at the origin
    float speed;    // 10 N s x (1 - closest distance / 5) on 2 kg
  };
  // Distance counts to the ball's surface: a centre 5.4 m away lies outside the radius, yet its
  // near side at 4.9 m still gets 10 * 0.02 / 2 = 0.1 m/s.
  const Case cases[] = {
      {{1, 0, 0}, 10 * (1 - 0.5f / 5) / 2},
      {{0, 0, 3}, 10 * (1 - 2.5f / 5) / 2},
      {{-5.4f, 0, 0}, 10 * (1 - 4.9f / 5) / 2},
      {{0, 0, -5.6f}, 0},  // the closest point is 5.1 away: beyond the radius
      {{0, 9, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.z);
    // Earlier balls stay in the world, but no frame runs, so they cannot disturb this one.
    rt::RigidBody* rb = ball(c.position);
    rb->add_explosion_force(10, Vec3(0), 5, 0, ForceMode::kImpulse);
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(rt::length(v), c.speed, 1e-4f);
    if (c.speed > 0) {
      EXPECT_NEAR(rt::dot(rt::normalized(v), rt::normalized(c.position)), 1, 1e-4f);
    }
  }
}

TEST_F(Bodies, ExplosionUpwardsModifierLiftsWhatItPushes) {
  rt::RigidBody* rb = ball(Vec3(3, 0, 0));
  // The ball is level with the explosion, so a purely radial push would leave y at zero.
  rb->add_explosion_force(10, Vec3(0), 5, 1, ForceMode::kImpulse);
  EXPECT_GT(rb->velocity().x, 0);
  EXPECT_GT(rb->velocity().y, 0.5f);
}

TEST_F(Bodies, CentreOfMassFollowsTheColliders) {
  rt::Object* o = make("Post", Vec3(2, 0, 0));
  rt::RigidBody* rb = body(o);
  box(o, Vec3(1, 2, 1), Vec3(0, 1, 0));
  // Read before any frame, so the box added after the body must already count.
  const Vec3 com = rb->world_center_of_mass();
  EXPECT_NEAR(com.x, 2, 1e-5f);
  EXPECT_NEAR(com.y, 1, 1e-5f);
  frames(1);  // it falls from where its object is, not from the centre of mass
  EXPECT_NEAR(o->transform().position().x, 2, 1e-5f);
  EXPECT_LT(o->transform().position().y, 0);
}

TEST_F(Bodies, FrozenRotationIgnoresOffCentrePushes) {
  rt::RigidBody* rb = ball(Vec3(0));
  rb->freeze_rotation = true;
  // Half a metre off centre, this impulse would spin a free ball about y; frozen, it yields only
  // 10 / 2 = 5 m/s along z.
  rb->add_force_at_position(Vec3(0, 0, 10), Vec3(0.5f, 0, 0), ForceMode::kImpulse);
  frames(5);
  EXPECT_EQ(rb->angular_velocity(), Vec3(0));
  EXPECT_NEAR(rb->velocity().z, 5, 1e-4f);
}

// A tumbling pile: the same scene stepped the same way must give the same bits.
std::vector<float> simulate_pile() {
  rt::register_physics_types();
  rt::Engine engine;
  // Declared after the engine, so it is destroyed first, the order the fixture also keeps.
  rt::PhysicsWorld world;
  engine.add_system(&world);
  rt::Scene& scene = engine.scene();
  rt::Object* ground = scene.create_object("Ground");
  ground->transform().set_position(Vec3(0, -0.5f, 0));
  ground->add_component<rt::BoxCollider>()->size = Vec3(30, 1, 30);
  std::vector<rt::Object*> moving;
  for (int i = 0; i < 6; ++i) {
    rt::Object* o = scene.create_object("Box");
    o->transform().set_position(Vec3(0.1f * i, 0.5f + 1.02f * i, 0.05f * i));
    o->transform().set_euler_angles(Vec3(0, 7.0f * i, 0));
    o->add_component<rt::BoxCollider>();
    o->add_component<rt::RigidBody>();
    moving.push_back(o);
  }
  rt::Object* shot = scene.create_object("Shot");
  shot->transform().set_position(Vec3(-6, 2.5f, 0));
  shot->add_component<rt::CapsuleCollider>()->direction = 0;
  rt::RigidBody* rb = shot->add_component<rt::RigidBody>();
  rb->mass = 5;
  // At 12 m/s the shot covers the 6 m to the pile in about half a second of the 4 s simulated.
  rb->set_velocity(Vec3(12, 1, 0.3f));
  rb->set_angular_velocity(Vec3(0, 90, 30));
  moving.push_back(shot);
  for (int i = 0; i < 200; ++i)
    engine.run_frame(0.02);
  std::vector<float> poses;
  for (rt::Object* o : moving) {
    const Vec3 p = o->transform().position();
    const rt::Quat q = o->transform().rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return poses;
}

TEST(PhysicsDeterminism, TheSameSceneAndStepsGiveBitIdenticalPoses) {
  const std::vector<float> first = simulate_pile();
  const std::vector<float> second = simulate_pile();
  // Must hold first, since the comparison reads as many bytes from both vectors.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The first pose is the bottom box, which started at x = z = 0; it must have shifted over 0.1 m
  // sideways, or equal poses would prove little.
  EXPECT_GT(first[0] * first[0] + first[2] * first[2], 0.01f);  // the pile did get knocked over
}

}  // namespace
