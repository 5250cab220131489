#pragma once
// What the animation system moves at step 6: the clip-based Animation and the state Animator.
// While one is enabled on an active object it is on the system's list, so the frame visits these
// components only, not every behaviour of the scene.

#include <cstdint>

#include "runtime/core/behaviour.h"

namespace rt {

class AnimationSystem;

class Animated : public Behaviour {
 public:
  ~Animated() override;
  void on_enable() override;
  void on_disable() override;

  // Step 6: moves the playing clip on by `dt` seconds of game time. The parts take the pose when
  // `pose` is set, and also when it cannot wait: a clip was just started, cut or moved, or ended.
  virtual void advance(float dt, bool pose) = 0;

 private:
  friend class AnimationSystem;
  int slot_ = -1;         // index in the system's list while on it
  uint32_t stagger_ = 0;  // spreads the poses of those posed less often over the frames
};

}  // namespace rt
