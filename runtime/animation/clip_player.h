#pragma once
// Plays one clip on an object's parts and cross-fades into it from whatever pose they are in.
// The clip-based Animation and the state Animator both drive their clips through one of these.

#include <memory>
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/core/handle.h"

namespace rt {

class Object;

class ClipPlayer {
 public:
  // Starts `clip` from its beginning on the parts below `root`, cutting to it at the next advance.
  void play(Object& root, std::shared_ptr<const AnimationClip> clip, WrapMode wrap);
  // Starts `clip` from its beginning and blends from the parts' present pose into it over
  // `fade_s` seconds of game time (a cut when `fade_s` <= 0).
  void cross_fade(Object& root, std::shared_ptr<const AnimationClip> clip, WrapMode wrap,
                  float fade_s);
  // Drops a fade under way: the clip's own pose from the next advance on, without rewinding.
  void finish_fade();
  // Stops playing; the parts keep the pose they have.
  void stop();
  // Moves the clip on by dt * speed and the fade by dt, then poses the parts if `pose` is set or
  // the pose cannot wait (a start, cut or time change not yet shown; a once-clip ending). Writes
  // nothing when no time passes and nothing was started since the last pose.
  void advance(float dt, float speed, bool pose = true);

  bool is_playing() const { return playing_; }
  bool is_fading() const { return !from_.empty(); }
  // The clip playing (or last played); null before the first play.
  const AnimationClip* clip() const { return clip_.get(); }
  // Seconds played since the clip started, unwrapped (a loop's second pass lies past its length).
  double time() const { return time_; }
  void set_time(double time_s);

 private:
  void bind(Object& root, std::shared_ptr<const AnimationClip> clip, WrapMode wrap);
  void capture_pose();
  void write_pose(float fade_weight);

  std::shared_ptr<const AnimationClip> clip_;
  WrapMode wrap_ = WrapMode::kOnce;
  double time_ = 0;
  bool playing_ = false;
  bool pose_due_ = false;           // a play or a time change awaits its first pose
  bool warned_ = false;             // a missing part was reported once already
  std::vector<Ref<Object>> parts_;  // the part each clip track drives; empty when it is missing
  std::vector<TrackValue> from_;    // the pose the fade started from, per track; empty: no fade
  float fade_s_ = 0;
  float fade_elapsed_s_ = 0;
};

}  // namespace rt
