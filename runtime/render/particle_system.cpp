#include "runtime/render/particle_system.h"

#include "runtime/render/particle_emitter.h"

namespace rt {

void ParticleSystem::advance(double dt) {
  // Simulating runs no hooks, so the list cannot change under the loop.
  for (ParticleEmitter* e : ParticleEmitter::enabled())
    e->simulate(static_cast<float>(dt));
}

}  // namespace rt
