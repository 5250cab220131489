#pragma once
// One state of the state animator, and how it reads from content: an object
//   { "name": "Run", "clip": "clips/deer_run.json", "speed": 1.0, "loop": true }.

#include <string>

#include "runtime/animation/animation_clip.h"
#include "runtime/core/asset.h"
#include "runtime/core/fields.h"

namespace rt {

// A named clip played at a speed, looping or holding its last pose (the clip's own wrap mode is not
// used).
struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1;
  bool loop = true;

  // Seconds one pass of the state takes: the clip's length over the speed's size (0 when still).
  float length_s() const;
};

template <>
struct FieldTraits<AnimatorState> {
  static const FieldOps& ops();
};

}  // namespace rt
