/*
 * Puts the component on the current animation system's list when enabled and takes it off when
 * disabled or destroyed; without a current system nothing happens.
 */
#include "runtime/animation/animated.h"

#include "runtime/animation/animation_system.h"

namespace rt {

Animated::~Animated() {
  if (AnimationSystem* system = AnimationSystem::current()) system->remove(*this);
}

void Animated::on_enable() {
  if (AnimationSystem* system = AnimationSystem::current()) system->add(*this);
}

void Animated::on_disable() {
  if (AnimationSystem* system = AnimationSystem::current()) system->remove(*this);
}

}  // namespace rt
