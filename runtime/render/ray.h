#pragma once
// A half-line: where it starts and the unit direction it runs in.

#include "runtime/math/math.h"

namespace rt {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 point_at(float distance) const { return origin + direction * distance; }
};

}  // namespace rt
