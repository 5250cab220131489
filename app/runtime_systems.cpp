/*
 * Builds the game's systems as one block and hands the engine plain pointers to them in a fixed
 * order, the platform first.
 */
#include "app/runtime_systems.h"

#include "runtime/animation/animation_system.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_system.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/particle_system.h"
#include "runtime/ui/ui_system.h"

namespace rt::app {

// The systems themselves, in the order they are made (and added).
struct RuntimeSystems::Parts {
  explicit Parts(bool silent) : audio(silent) {}

  input::InputSystem input;
  ui::UiSystem ui;
  PhysicsWorld physics;
  Navigation navigation;
  AnimationSystem animation;
  ParticleSystem particles;
  AudioSystem audio;
};

RuntimeSystems::RuntimeSystems(bool silent) : parts_(std::make_unique<Parts>(silent)) {}

// Defaulted here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
RuntimeSystems::~RuntimeSystems() = default;

void RuntimeSystems::add_to(Engine& engine, Platform& platform) {
  Parts& p = *parts_;
  // The lambda keeps a reference to platform, which must stay alive as long as the input may ask
  // for the size.
  p.input.set_screen_source([&platform] { return platform.screen_size(); });
  for (System* s :
       std::initializer_list<System*>{&platform, &p.input, &p.ui, &p.physics, &p.navigation,
                                      &p.animation, &p.particles, &p.audio})
    engine.add_system(s);
}

}  // namespace rt::app
