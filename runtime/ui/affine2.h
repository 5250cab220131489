#pragma once
// A 2D affine map (rotation, scale, translation) from a UI element's local space to the screen.

#include <cmath>

#include "runtime/math/math.h"

namespace rt::ui {

struct Affine2 {
  Vec2 x_axis{1, 0};  // where local (1, 0) goes, less the origin
  Vec2 y_axis{0, 1};
  Vec2 origin{0, 0};

  Vec2 apply(Vec2 p) const { return origin + x_axis * p.x + y_axis * p.y; }
  // The direction part only (for offsets and deltas).
  Vec2 apply_vector(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }

  // This map after `inner`: (a * b).apply(p) == a.apply(b.apply(p)).
  Affine2 operator*(const Affine2& inner) const {
    return {apply_vector(inner.x_axis), apply_vector(inner.y_axis), apply(inner.origin)};
  }

  // The inverse map; a map that squashes space flat gives the zero map.
  Affine2 inverse() const {
    const float det = x_axis.x * y_axis.y - y_axis.x * x_axis.y;
    if (std::fabs(det) < 1e-12f) return {Vec2(0), Vec2(0), Vec2(0)};
    const Vec2 ix{y_axis.y / det, -x_axis.y / det};
    const Vec2 iy{-y_axis.x / det, x_axis.x / det};
    const Vec2 io = -(ix * origin.x + iy * origin.y);
    return {ix, iy, io};
  }

  // Translate by `t`, rotate counter-clockwise by `degrees`, scale by `s` (applied right to left).
  static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
    if (degrees == 0) return {Vec2(s.x, 0), Vec2(0, s.y), t};  // most elements: no trigonometry
    const float c = std::cos(degrees * kDeg2Rad);
    const float n = std::sin(degrees * kDeg2Rad);
    return {Vec2(c, n) * s.x, Vec2(-n, c) * s.y, t};
  }
};

}  // namespace rt::ui
