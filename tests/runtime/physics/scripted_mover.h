#pragma once
// Colliders moved by code, frame by frame along a path set in advance, as navigation agents move
// theirs: the contact tests' way to bring colliders together without a body.

#include <cstddef>
#include <vector>

#include "runtime/core/engine.h"

namespace physics_test {

// Sets an object's position once per frame at step 6, where navigation agents move theirs.
class ScriptedMover : public rt::System {
 public:
  rt::Object* object = nullptr;
  std::vector<rt::Vec3> path;  // one position per frame

  void advance(double) override {
    if (object && next_ < path.size()) object->transform().set_position(path[next_++]);
  }
  // Appends `frames` positions going evenly from `from` to `to` (`to` last).
  void go(rt::Vec3 from, rt::Vec3 to, int frames) {
    for (int i = 1; i <= frames; ++i)
      path.push_back(from + (to - from) * (float(i) / frames));
  }
  bool done() const { return next_ >= path.size(); }

 private:
  size_t next_ = 0;
};

}  // namespace physics_test
