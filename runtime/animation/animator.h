#pragma once
// The state animator: plays named states (each a clip with a speed and a loop switch) and
// cross-fades between them over a fraction of the target state's length. The animation system
// moves it at step 6 of the frame; switched off, it freezes the pose and continues when switched
// on.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/animated.h"
#include "runtime/animation/animator_state.h"
#include "runtime/animation/clip_player.h"

namespace rt {

class Animator : public Animated {
 public:
  std::vector<AnimatorState> states;
  // The state entered when the component starts (unless one was entered already); empty: none.
  std::string default_state;
  // Multiplies every state's speed and the fades' progress.
  float speed = 1;

  static void describe(TypeBuilder<Animator>& t);
  void on_start() override;

  // Adds a state with a clip built in code.
  void add_state(std::string name, std::shared_ptr<const AnimationClip> clip, float state_speed = 1,
                 bool loop = true);
  // The state called `name`, or null.
  const AnimatorState* find_state(std::string_view name) const;

  // Enters `state` from its start at once; the current state goes on without rewinding. False
  // (and a warning) when there is no such state.
  bool play(std::string_view state);
  // Enters `state` from its start, blending from the present pose over `normalized_duration`
  // times the target state's length (seconds per pass at its speed). Asking again for the state
  // being faded in lets that fade run on.
  bool cross_fade(std::string_view state, float normalized_duration);

  // The state entered last (also while fading into it); empty before any.
  const std::string& current_state() const { return current_; }
  bool is_in_state(std::string_view name) const { return !current_.empty() && current_ == name; }
  bool is_in_transition() const { return player_.is_fading(); }
  // Passes made through the current state: 0.5 halfway through the first, 1.5 halfway through the
  // second loop. A state that does not loop keeps counting past 1 while it holds its last pose.
  float normalized_time() const;

  void advance(float dt, bool pose) override;

 private:
  bool enter(std::string_view state, float normalized_duration);

  ClipPlayer player_;
  std::string current_;
  float current_speed_ = 1;
};

}  // namespace rt
