/*
 * Turns named states into playback on a single clip player. Both play and cross_fade go through
 * enter, which looks the state up, remembers its name and speed and hands its clip to the player;
 * advance then feeds the player each frame.
 */
#include "runtime/animation/animator.h"

#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("states", &Animator::states)
      .field("default_state", &Animator::default_state)
      .field("speed", &Animator::speed);
}

void Animator::on_start() {
  if (current_.empty() && !default_state.empty()) play(default_state);
}

void Animator::add_state(std::string name, std::shared_ptr<const AnimationClip> clip,
                         float state_speed, bool loop) {
  // The name is copied first because the clip pointer is moved away in the next statement.
  const std::string clip_name = clip ? clip->name() : std::string();
  states.push_back(AnimatorState{std::move(name),
                                 AssetRef<AnimationClip>::wrap(std::move(clip), clip_name),
                                 state_speed, loop});
}

const AnimatorState* Animator::find_state(std::string_view name) const {
  // With duplicate names the first wins. The pointer leads into `states`, so adding a state can
  // invalidate it.
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::play(std::string_view state) {
  return enter(state, 0);
}

bool Animator::cross_fade(std::string_view state, float normalized_duration) {
  return enter(state, normalized_duration > 0 ? normalized_duration : 0);
}

bool Animator::enter(std::string_view name, float normalized_duration) {
  const AnimatorState* state = find_state(name);
  if (!state || !state->clip) {
    log_warning("animation", object().path() + ": no animator state \"" + std::string(name) + "\"");
    return false;
  }
  // Re-entering the playing state does not rewind it; a zero duration only cuts a running fade
  // short.
  if (is_in_state(name) && player_.is_playing()) {
    if (normalized_duration <= 0) player_.finish_fade();
    return true;
  }
  current_ = state->name;
  current_speed_ = state->speed;
  const WrapMode wrap = state->loop ? WrapMode::kLoop : WrapMode::kClampForever;
  // The fraction becomes seconds: 0.25 of a 2 s clip at speed 2 (1 s per pass) fades for 0.25 s. A
  // state with speed 0 has length 0 and so enters without a fade.
  player_.cross_fade(object(), state->clip.shared(), wrap, normalized_duration * state->length_s());
  return true;
}

float Animator::normalized_time() const {
  const AnimationClip* clip = player_.clip();
  if (current_.empty() || !clip || clip->length() <= 0) return 0;
  // Player time already includes the speeds, so it is divided by the plain clip length: 3 s into a
  // 2 s clip gives 1.5.
  return static_cast<float>(std::fabs(player_.time()) / clip->length());
}

void Animator::advance(float dt, bool pose) {
  player_.advance(dt * speed, current_speed_, pose);
}

}  // namespace rt
