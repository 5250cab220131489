/*
 * Holds the run's systems in one heap object and gives the engine plain pointers to them, the
 * platform first. Those pointers are good only until RuntimeSystems is destroyed.
 */
#include "app/runtime_systems.h"

#include "runtime/animation/animation_system.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_system.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/particle_system.h"
#include "runtime/ui/ui_system.h"

namespace app {

// The systems themselves, in the order they are made (and added).
struct RuntimeSystems::Parts {
  explicit Parts(bool silent) : audio(silent) {}

  rt::input::InputSystem input;
  rt::ui::UiSystem ui;
  rt::PhysicsWorld physics;
  rt::Navigation navigation;
  rt::AnimationSystem animation;
  rt::ParticleSystem particles;
  rt::AudioSystem audio;
};

RuntimeSystems::RuntimeSystems(bool silent) : parts_(std::make_unique<Parts>(silent)) {}

// Defined here because unique_ptr needs the complete Parts type to delete it.
RuntimeSystems::~RuntimeSystems() = default;

void RuntimeSystems::add_to(rt::Engine& engine, rt::Platform& platform) {
  Parts& p = *parts_;
  // The lambda holds a reference, so the platform must live as long as the input may ask for the
  // size.
  p.input.set_screen_source([&platform] { return platform.screen_size(); });
  for (rt::System* s :
       std::initializer_list<rt::System*>{&platform, &p.input, &p.ui, &p.physics, &p.navigation,
                                          &p.animation, &p.particles, &p.audio})
    engine.add_system(s);
}

}  // namespace app
