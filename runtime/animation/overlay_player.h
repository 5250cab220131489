#pragma once
// Plays a once-clip on top of whatever an Animation plays: each part moves by the clip's change
// from its own first key, so a flinch shows over a walk, a run or a limp without replacing it.
// Before each advance the parts are put back to the pose the overlay found under it, so a base
// clip that does not write every frame never sees the overlay's offset pile up.

#include <memory>
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/core/handle.h"

namespace rt {

class Object;

class OverlayPlayer {
 public:
  // Starts `clip` from its beginning on the parts below `root`; one already playing is taken off.
  void play(Object& root, std::shared_ptr<const AnimationClip> clip);
  // Puts the parts back to the pose under the overlay (call before the base clip advances).
  void lift();
  // Moves the overlay on by `dt` and lays its offset over the parts' present pose; ends it (the
  // parts left as the base posed them) once the clip has played through.
  void advance(float dt);
  // Takes the overlay off at once.
  void stop();

  bool is_playing() const { return clip_ != nullptr; }
  const AnimationClip* clip() const { return clip_.get(); }

 private:
  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;
  std::vector<Ref<Object>> parts_;  // the part each track drives; empty when it is missing
  std::vector<TrackValue> under_;   // each part's pose before the offset was laid on
  bool laid_ = false;               // the offset is on the parts now
};

}  // namespace rt
