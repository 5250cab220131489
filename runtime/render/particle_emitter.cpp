/*
 * Runs particles on the CPU. simulate() first ages and moves the living ones, then, while playing,
 * run_cycle() works out how many to emit from the burst and the rate, and emit_one() places each.
 * Positions are kept in world or emitter space according to `space`, and world_position_of() hides
 * the difference from callers. Random draws happen only on emission, so the order and number of
 * emissions decide the sequence.
 */
#include "runtime/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/random.h"
#include "runtime/core/transform.h"

namespace rt {
namespace {

constexpr float kGravity = 9.81f;

ComponentList<ParticleEmitter, false>& emitter_list() {
  static ComponentList<ParticleEmitter, false> list;
  return list;
}

// A unit direction within `angle_deg` of +z, uniform over that cap of the sphere.
Vec3 random_in_cone(float angle_deg) {
  // Equal bands of height on a sphere have equal area, so drawing the cosine evenly spreads
  // directions evenly; drawing the angle itself would crowd them round the axis. For 60 degrees
  // the cosine runs from 0.5 to 1.
  const float cos_max = std::cos(std::clamp(angle_deg, 0.0f, 180.0f) * kDeg2Rad);
  const float cos_theta = random_float(cos_max, 1.0f);
  const float phi = random_float(0.0f, 2 * kPi);
  const float sin_theta = std::sqrt(std::max(0.0f, 1 - cos_theta * cos_theta));
  return Vec3(sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta);
}

}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
  t.field("play_on_enable", &ParticleEmitter::play_on_enable)
      .field("looping", &ParticleEmitter::looping)
      .field("duration", &ParticleEmitter::duration)
      .field("burst_count", &ParticleEmitter::burst_count)
      .field("rate_per_second", &ParticleEmitter::rate_per_second)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("start_speed", &ParticleEmitter::start_speed)
      .field("start_size", &ParticleEmitter::start_size)
      .field("end_size", &ParticleEmitter::end_size)
      .field("start_colour", &ParticleEmitter::start_colour)
      .field("end_colour", &ParticleEmitter::end_colour)
      .field("gravity", &ParticleEmitter::gravity)
      .field("shape", &ParticleEmitter::shape)
      .field("cone_angle", &ParticleEmitter::cone_angle)
      .field("radius", &ParticleEmitter::radius)
      .field("space", &ParticleEmitter::space)
      .field("max_particles", &ParticleEmitter::max_particles)
      .field("additive", &ParticleEmitter::additive)
      .field("texture", &ParticleEmitter::texture);
  t.method("play", &ParticleEmitter::play)
      .method("stop", &ParticleEmitter::stop)
      .method("clear", &ParticleEmitter::clear);
}

void ParticleEmitter::play() {
  playing_ = true;
  burst_pending_ = true;
  // Cycle time and rate credit restart too, so nothing owed from an earlier run is emitted in this
  // one.
  cycle_time_ = 0;
  rate_credit_ = 0;
}

void ParticleEmitter::stop() {
  playing_ = false;
}

void ParticleEmitter::clear() {
  particles_.clear();
}

void ParticleEmitter::emit(int count) {
  for (int i = 0; i < count; ++i)
    emit_one();
}

void ParticleEmitter::emit_one() {
  // At the cap new particles are dropped, not queued, and no random numbers are drawn for them.
  if (static_cast<int>(particles_.size()) >= max_particles) return;
  Vec3 direction, offset;
  if (shape == EmitterShape::kSphere) {
    // 180 degrees opens the cone to the whole sphere. The offset lies along the same direction, so
    // particles fly straight out from the centre.
    direction = random_in_cone(180);
    offset = direction * (radius * random_float(0.0f, 1.0f));
  } else {
    direction = random_in_cone(cone_angle);
    // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
    // the circle that holds a quarter of the area.
    const float r = radius * std::sqrt(random_float(0.0f, 1.0f));
    const float a = random_float(0.0f, 2 * kPi);
    offset = Vec3(r * std::cos(a), r * std::sin(a), 0);
  }
  Particle p;
  // Kept above zero because size_of() and colour_of() divide by it.
  p.lifetime = std::max(lifetime, 1e-3f);
  if (space == SimulationSpace::kWorld) {
    // World particles take the emitter's transform once, here; local ones take it whenever their
    // world position is asked for.
    p.position = transform().transform_point(offset);
    p.velocity = transform().transform_direction(direction) * start_speed;
  } else {
    p.position = offset;
    p.velocity = direction * start_speed;
  }
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  // Ageing comes before emitting, so new particles spend this step at their starting point with
  // age 0.
  age_particles(dt);
  if (playing_) run_cycle(dt);
}

void ParticleEmitter::age_particles(float dt) {
  Vec3 fall = vec3::down * (gravity * kGravity * dt);
  // Local velocities turn with the emitter, so world down is turned into its space to keep
  // particles falling downwards when it is tilted.
  if (space == SimulationSpace::kLocal) fall = transform().inverse_transform_direction(fall);
  // Swap-and-pop keeps this O(n); the drawing order is sorted anyway.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle now fills this slot and has not been aged yet, so `i` stays put.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleEmitter::run_cycle(float dt) {
  if (burst_pending_) {
    burst_pending_ = false;
    emit(burst_count);
  }
  // The fraction is carried over so that low rates still emit: at 10 a second and 0.016 s steps
  // the credit reaches 1.12 on the seventh step, which emits one and keeps 0.12.
  rate_credit_ += std::max(rate_per_second, 0.0f) * dt;
  const int due = static_cast<int>(rate_credit_);
  rate_credit_ -= static_cast<float>(due);
  emit(due);
  cycle_time_ += dt;
  if (cycle_time_ < duration) return;
  if (!looping) {
    playing_ = false;
    return;
  }
  // The overshoot carries into the next cycle, so 1.05 s of a 1 s cycle restarts at 0.05. A zero
  // duration skips fmod, which would give NaN, and starts a new cycle every step.
  cycle_time_ = duration > 0 ? std::fmod(cycle_time_, duration) : 0;
  // The burst goes out at the next step, not in this one.
  burst_pending_ = true;
}

float ParticleEmitter::size_of(const Particle& p) const {
  return start_size + (end_size - start_size) * clamp01(p.age / p.lifetime);
}

Color ParticleEmitter::colour_of(const Particle& p) const {
  return glm::mix(start_colour, end_colour, clamp01(p.age / p.lifetime));
}

Vec3 ParticleEmitter::world_position_of(const Particle& p) const {
  return space == SimulationSpace::kWorld ? p.position : transform().transform_point(p.position);
}

void ParticleEmitter::on_enable() {
  emitter_list().add(this);
  if (play_on_enable) play();
}

void ParticleEmitter::on_disable() {
  emitter_list().remove(this);
  // Unlike stop(), disabling also drops living particles, so an emitter enabled again starts
  // empty.
  playing_ = false;
  particles_.clear();
}

const std::vector<ParticleEmitter*>& ParticleEmitter::enabled() {
  return emitter_list().items();
}

}  // namespace rt
