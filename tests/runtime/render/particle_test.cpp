// Particle emitters: bursts, rates, lifetimes, gravity, shapes, spaces and repeatable randomness.

#include "runtime/render/particle_emitter.h"

#include <gtest/gtest.h>

#include "runtime/core/random.h"
#include "runtime/render/particle_system.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using rt::Vec3;

class Particles : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registered so that frames() steps the emitters as the engine would; run() goes round it and
    // calls simulate() directly.
    engine->add_system(&system);
    object = make("Emitter");
    emitter = object->add_component<rt::ParticleEmitter>();
    // Leaves emission to what a test asks for, so counts are exact.
    emitter->rate_per_second = 0;
  }
  // Steps the emitter alone by `seconds` in steps of `dt`.
  void run(float seconds, float dt = 0.02f) {
    // The small margin absorbs rounding in the summed steps. Without it, ten steps of 0.02 might
    // add up to just under 0.2 and an eleventh would run.
    for (float t = 0; t < seconds - 1e-4f; t += dt)
      emitter->simulate(dt);
  }
  rt::ParticleSystem system;
  rt::Object* object = nullptr;
  rt::ParticleEmitter* emitter = nullptr;
};

TEST_F(Particles, BurstAtEachCycleStartAndRateInBetween) {
  constexpr float dt = 1.0f / 64;  // exact in binary, so the rate gives whole particles
  emitter->burst_count = 7;
  emitter->rate_per_second = 64;
  emitter->duration = 1;
  // Longer than the test, so no particle dies and the counts only grow.
  emitter->lifetime = 10;
  emitter->play();
  emitter->simulate(dt);
  EXPECT_EQ(emitter->particles().size(), 8u) << "the burst and one from the rate";
  // Runs 63 more steps, up to the end of the first cycle: 7 from the burst plus 64 from the rate.
  run(1 - dt, dt);
  EXPECT_EQ(emitter->particles().size(), 7u + 64u);
  // Crosses into the second cycle: one more from the rate and a new burst of 7, 79 in all.
  emitter->simulate(dt);
  EXPECT_EQ(emitter->particles().size(), 7u + 65u + 7u) << "a looping emitter bursts again";
}

TEST_F(Particles, OneShotStopsEmittingAndFinishesWhenTheLastParticleDies) {
  emitter->looping = false;
  emitter->burst_count = 20;
  emitter->duration = 0.5f;
  emitter->lifetime = 0.3f;
  emitter->play();
  run(0.2f);
  EXPECT_EQ(emitter->particles().size(), 20u);
  // Brings the time to 0.6, past both the 0.5 duration and the 0.3 lifetime of the burst, so the
  // emitter has stopped and is empty.
  run(0.4f);
  EXPECT_FALSE(emitter->is_playing());
  EXPECT_TRUE(emitter->particles().empty());
  EXPECT_FALSE(emitter->is_alive());
}

TEST_F(Particles, GravityBendsTheFlightAndSizeAndColourFollowAge) {
  emitter->start_speed = 0;
  emitter->gravity = 1;
  emitter->lifetime = 2;
  emitter->start_size = 1;
  emitter->end_size = 3;
  emitter->start_colour = rt::Color(1, 0, 0, 1);
  emitter->end_colour = rt::Color(0, 0, 1, 0);
  object->transform().set_position(Vec3(0, 10, 0));
  emitter->emit(1);
  // Fine steps keep the error of the stepped fall small. It is roughly 9.81 * dt / 2, about 0.005
  // here, but near 0.1 with the default step, beyond the tolerance.
  run(1.0f, 0.001f);
  const rt::Particle& p = emitter->particles().at(0);
  // Gravity 1 scales the usual 9.81, so after one second the height is about 5.1. Age is then half
  // the lifetime, which puts size and colour midway between start and end.
  EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f, 0.02f);
  EXPECT_NEAR(emitter->size_of(p), 2, 1e-3f);
  EXPECT_NEAR(emitter->colour_of(p).r, 0.5f, 1e-3f);
  EXPECT_NEAR(emitter->colour_of(p).a, 0.5f, 1e-3f);
}

TEST_F(Particles, ConeSendsParticlesWithinItsAngleAlongTheObjectsForward) {
  object->transform().set_euler_angles(Vec3(0, 90, 0));  // forward is +x
  emitter->cone_angle = 20;
  emitter->emit(300);
  // The extra 0.01 degrees allows for rounding at the cone's edge.
  for (const rt::Particle& p : emitter->particles())
    ASSERT_LE(rt::angle(p.velocity, rt::vec3::right), 20.01f);
}

TEST_F(Particles, SphereStartsWithinItsRadius) {
  emitter->shape = rt::EmitterShape::kSphere;
  emitter->radius = 2;
  object->transform().set_position(Vec3(5, 0, 0));
  emitter->emit(300);
  bool went_back = false;
  for (const rt::Particle& p : emitter->particles()) {
    ASSERT_LE(rt::distance(p.position, Vec3(5, 0, 0)), 2.0001f);
    // The object is not rotated, so a negative z is backwards, where a forward cone would not send
    // a particle. Among 300 random directions some are bound to go there.
    went_back |= p.velocity.z < 0;
  }
  EXPECT_TRUE(went_back) << "a sphere emits every way";
}

TEST_F(Particles, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
  emitter->start_speed = 0;
  emitter->lifetime = 10;
  emitter->emit(1);
  rt::Object* other = make("Local");
  auto* local = other->add_component<rt::ParticleEmitter>();
  local->space = rt::SimulationSpace::kLocal;
  local->start_speed = 0;
  local->lifetime = 10;
  local->emit(1);
  // Both emitters move after emitting. Nothing is simulated in between, so any change in a
  // particle's world position comes from its space setting.
  object->transform().set_position(Vec3(3, 0, 0));
  other->transform().set_position(Vec3(3, 0, 0));
  EXPECT_EQ(emitter->world_position_of(emitter->particles()[0]), Vec3(0));
  EXPECT_EQ(local->world_position_of(local->particles()[0]), Vec3(3, 0, 0));
}

TEST_F(Particles, AtMostMaxParticles) {
  emitter->max_particles = 10;
  // The 15 beyond the limit are dropped.
  emitter->emit(25);
  EXPECT_EQ(emitter->particles().size(), 10u);
}

TEST_F(Particles, TheAdvanceStepMovesThemAndASeedRepeatsARun) {
  emitter->rate_per_second = 100;
  emitter->lifetime = 5;
  const auto positions = [this] {
    // Seeded before anything is emitted, and the old particles are cleared, so both runs draw the
    // same random numbers from the same start.
    rt::seed_random(42);
    emitter->clear();
    emitter->play();
    frames(10);
    std::vector<Vec3> out;
    for (const rt::Particle& p : emitter->particles())
      out.push_back(p.position);
    return out;
  };
  const std::vector<Vec3> first = positions();
  // Ten frames of 0.02 s at 100 per second.
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(positions(), first);
}

TEST_F(Particles, DisablingClearsAndStops) {
  emitter->emit(5);
  // Disabling drops live particles at once, without waiting for their lifetimes, and enabling
  // starts play again with no call to play().
  emitter->set_enabled(false);
  EXPECT_TRUE(emitter->particles().empty());
  EXPECT_FALSE(emitter->is_playing());
  emitter->set_enabled(true);
  EXPECT_TRUE(emitter->is_playing()) << "play on enable";
}

}  // namespace
