#pragma once
// The animation module's part in the frame: at step 6 it moves every Animation and Animator that
// is enabled on an active object by the frame's scaled delta time, in the order they were
// enabled. Each poses its parts at a rate its main-camera view allows (PoseView); those posed
// less often than every frame are posed on odd frames (the engine's frame count), as a large
// navigation crowd steps on even ones.

#include <cstdint>
#include <vector>

#include "runtime/core/engine.h"

namespace rt {

class Animated;
class PoseView;

// Registers the module's component types ("Animation", "Animator") with the field registry.
void register_animation_types();

class AnimationSystem : public System {
 public:
  // Registers the module's types, so components added from now on are recognised. One at a time.
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;
  // The animation system in use, or null.
  static AnimationSystem* current();

  void advance(double dt) override;
  // Components it moves: those enabled on active objects.
  size_t animated_count() const { return animated_.size(); }

 private:
  friend class Animated;
  void add(Animated& animated);
  void remove(Animated& animated);
  // How the main camera sees the scene this frame.
  PoseView main_view();

  static AnimationSystem* current_;
  std::vector<Animated*> animated_;  // each knows its slot here
  uint32_t next_stagger_ = 0;
  Ref<Object> camera_;  // the main camera's object when last looked for
};

}  // namespace rt
