/*
 * Steps a list of animated components once per frame, in list order. One camera view per frame
 * gives each component its posing interval, and its stagger picks the frames within that interval.
 * Each component stores its own index in the list, so add, remove and the destructor keep the two
 * in step.
 */
#include "runtime/animation/animation_system.h"

#include <cassert>

#include "runtime/animation/animated.h"
#include "runtime/animation/animation.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/pose_view.h"
#include "runtime/core/object.h"

namespace rt {

AnimationSystem* AnimationSystem::current_ = nullptr;

void register_animation_types() {
  TypeRegistry::get().add<Animation>("Animation");
  TypeRegistry::get().add<Animator>("Animator");
}

AnimationSystem::AnimationSystem() {
  assert(!current_ && "only one animation system at a time");
  current_ = this;
  register_animation_types();
}

AnimationSystem::~AnimationSystem() {
  if (Engine::exists()) Engine::get().remove_system(this);
  // Slot -1 marks a component as unlisted, so a later system can add it again.
  for (Animated* a : animated_)
    a->slot_ = -1;
  current_ = nullptr;
}

AnimationSystem* AnimationSystem::current() {
  return current_;
}

void AnimationSystem::add(Animated& animated) {
  if (animated.slot_ >= 0) return;
  animated.slot_ = static_cast<int>(animated_.size());
  animated.stagger_ = 2 * next_stagger_++ + 1;  // odd: see the header
  animated_.push_back(&animated);
}

void AnimationSystem::remove(Animated& animated) {
  if (animated.slot_ < 0) return;
  // Keeps the enabling order: an object's animations may overlap in the parts they move.
  animated_.erase(animated_.begin() + animated.slot_);
  // Entries behind the gap moved down by one: removing slot 1 of 4 renumbers the old 2 and 3.
  for (size_t i = static_cast<size_t>(animated.slot_); i < animated_.size(); ++i)
    animated_[i]->slot_ = static_cast<int>(i);
  animated.slot_ = -1;
}

PoseView AnimationSystem::main_view() {
  Object* camera = camera_.get();
  if (!camera || !camera->active_in_hierarchy() || !camera->compare_tag("MainCamera")) {
    camera = find_with_tag("MainCamera");
    camera_ = camera;
  }
  return camera ? PoseView::of_camera(*camera) : PoseView();
}

void AnimationSystem::advance(double dt) {
  if (animated_.empty()) return;
  const PoseView view = main_view();
  const uint64_t frame = Engine::get().frame_count();
  const float step = static_cast<float>(dt);
  for (size_t i = 0; i < animated_.size(); ++i) {
    Animated& a = *animated_[i];
    const uint64_t every = static_cast<uint64_t>(view.interval(a.transform().position()));
    // Time moves on in every frame and only posing is thinned out: at an interval of 4, stagger 1
    // poses on frames 3 and 7, stagger 3 on 1 and 5.
    a.advance(step, (frame + a.stagger_) % every == 0);
  }
}

}  // namespace rt
