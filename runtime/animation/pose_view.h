#pragma once
// How often an animated object's parts are posed, from how the main camera sees it: every frame
// when it is near or large on screen, every second or fourth frame as it shrinks, every eighth out
// of view. Clip time moves on every frame regardless, so a pose that is written is the right one
// for its frame; only the writing waits. Without a camera everything is posed every frame.

#include "runtime/math/math.h"

namespace rt {

class Object;

class PoseView {
 public:
  // Every frame for everything.
  PoseView() = default;
  // A camera at `eye` looking along `forward` (unit length) with a vertical field of view.
  PoseView(Vec3 eye, Vec3 forward, float vertical_fov_deg);
  // The view of `camera`'s object through its enabled Camera component (a component of the
  // render module, read through the field registry); every frame when it has none.
  static PoseView of_camera(const Object& camera);

  // Frames from one pose to the next of an object whose origin is at `position`: 1, 2, 4 or 8.
  int interval(Vec3 position) const;

 private:
  bool in_view(Vec3 offset) const;

  bool active_ = false;
  Vec3 eye_{0};
  Vec3 forward_{0, 0, 1};
  float zoom_ = 1;       // how much nearer things look than through 60 degrees
  float cone_cos_ = 0;   // of the half angle of a cone around the whole screen
  float apex_back_ = 0;  // the cone starts this far behind the eye, so it holds whole animals
};

}  // namespace rt
