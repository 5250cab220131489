#include "runtime/animation/animation_system.h"

#include "runtime/animation/animation.h"
#include "runtime/animation/animator.h"

namespace rt {

void register_animation_types() {
  TypeRegistry::get().add<Animation>("Animation");
  TypeRegistry::get().add<Animator>("Animator");
}

AnimationSystem::AnimationSystem() {
  register_animation_types();
  animation_type_ = TypeRegistry::get().find(typeid(Animation));
  animator_type_ = TypeRegistry::get().find(typeid(Animator));
}

void AnimationSystem::advance(double dt) {
  Scene& scene = Engine::get().scene();
  scene.refresh_order();
  const float step = static_cast<float>(dt);
  // Comparing registry entries keeps the walk over every behaviour cheap (no casts).
  for (Behaviour* b : scene.behaviours()) {
    if (b->type_info() != animation_type_ && b->type_info() != animator_type_) continue;
    if (!b->is_active_and_enabled()) continue;
    if (b->type_info() == animation_type_) {
      static_cast<Animation*>(b)->advance(step);
    } else {
      static_cast<Animator*>(b)->advance(step);
    }
  }
}

}  // namespace rt
