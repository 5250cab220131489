#pragma once
// Which agents of a large crowd the main camera may see, so that those it cannot are spared the
// costliest part of steering (avoiding the other agents by sampling velocities; they still keep
// apart by separation). Generous on purpose: a cone of 75 degrees around the camera's forward,
// starting a few metres behind it, and everything within 20 m.

#include "runtime/math/math.h"

namespace rt {

class Object;

class CrowdView {
 public:
  // Sees everything: no camera.
  CrowdView() = default;
  // The view of `camera`'s object.
  explicit CrowdView(const Object& camera);

  bool may_see(Vec3 position) const;

 private:
  bool active_ = false;
  Vec3 eye_{0};
  Vec3 forward_{0, 0, 1};
};

}  // namespace rt
