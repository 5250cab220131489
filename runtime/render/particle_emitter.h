#pragma once
// Particles for blood, muzzle flashes, explosions and snow: camera-facing quads that are emitted
// in bursts and at a rate, fly, fall and fade. They move on the CPU in the advance step (see
// particle_system.h) with the game's random generator, so a seeded run is repeatable.

#include <array>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/render/component_list.h"
#include "runtime/render/image.h"

namespace rt {

// Where particles start and which way they fly: a cone round the object's forward (+z), from a
// disc of `radius`, or every way from a ball of `radius`.
enum class EmitterShape { kCone, kSphere };
template <>
struct EnumNames<EmitterShape> {
  static constexpr std::array<const char*, 2> names{"Cone", "Sphere"};
};

// World-space particles stay where they were emitted when the emitter moves; local ones move
// with it.
enum class SimulationSpace { kWorld, kLocal };
template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::array<const char*, 2> names{"World", "Local"};
};

struct Particle {
  Vec3 position{0};  // in the emitter's space
  Vec3 velocity{0};
  float age = 0;  // seconds since it was emitted
  float lifetime = 1;
};

class ParticleEmitter : public Behaviour {
 public:
  static void describe(TypeBuilder<ParticleEmitter>& t);

  bool play_on_enable = true;
  bool looping = true;
  float duration = 1;   // seconds of one cycle; a one-shot emitter stops emitting after it
  int burst_count = 0;  // emitted at the start of each cycle
  float rate_per_second = 10;
  float lifetime = 1;       // seconds
  float start_speed = 5;    // metres per second
  float start_size = 0.3f;  // metres; the size goes linearly to end_size over a particle's life
  float end_size = 0.3f;
  Color start_colour{1, 1, 1, 1};  // and linearly to end_colour
  Color end_colour{1, 1, 1, 0};
  float gravity = 0;  // times 9.81 m/s² downwards
  EmitterShape shape = EmitterShape::kCone;
  float cone_angle = 25;  // degrees from the axis
  float radius = 0;       // metres
  SimulationSpace space = SimulationSpace::kWorld;
  int max_particles = 1000;
  bool additive = false;    // adds light (flashes, sparks) instead of covering what is behind
  AssetRef<Image> texture;  // none: a soft round blob

  // Starts a cycle (bursts included); particles alive keep going.
  void play();
  // Stops emitting; particles alive live out their lives.
  void stop();
  // Removes every particle.
  void clear();
  // Emits `count` particles now, playing or not.
  void emit(int count);
  bool is_playing() const { return playing_; }
  // Playing, or particles still in the air.
  bool is_alive() const { return playing_ || !particles_.empty(); }
  // Moves the emitter on by `dt` seconds: ages, moves and retires particles, then emits.
  void simulate(float dt);

  const std::vector<Particle>& particles() const { return particles_; }
  float size_of(const Particle& p) const;
  Color colour_of(const Particle& p) const;
  Vec3 world_position_of(const Particle& p) const;

  void on_enable() override;
  void on_disable() override;
  // Enabled emitters on active objects, in no particular order (the same in every run).
  static const std::vector<ParticleEmitter*>& enabled();

 private:
  friend class ComponentList<ParticleEmitter, false>;
  void emit_one();
  void age_particles(float dt);
  void run_cycle(float dt);

  int list_slot_ = -1;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool burst_pending_ = false;
  float cycle_time_ = 0;
  float rate_credit_ = 0;  // fractional particles owed by the rate
};

}  // namespace rt
