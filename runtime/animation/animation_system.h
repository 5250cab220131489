#pragma once
// The animation module's part in the frame: at step 6 it moves every Animation and Animator that
// is enabled on an active object, in scene order, by the frame's scaled delta time.

#include "runtime/core/engine.h"

namespace rt {

// Registers the module's component types ("Animation", "Animator") with the field registry.
void register_animation_types();

class AnimationSystem : public System {
 public:
  // Registers the module's types, so components added from now on are recognised.
  AnimationSystem();
  void advance(double dt) override;

 private:
  const TypeInfo* animation_type_;
  const TypeInfo* animator_type_;
};

}  // namespace rt
