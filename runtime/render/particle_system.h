#pragma once
// Moves every enabled particle emitter on by the frame's delta time at the advance step. The
// application adds it to the engine in every mode, headless too, so that the random numbers the
// particles draw are the same whether or not anything is drawn.

#include "runtime/core/engine.h"

namespace rt {

class ParticleSystem : public System {
 public:
  void advance(double dt) override;
};

}  // namespace rt
