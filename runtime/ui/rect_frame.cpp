/*
 * Builds UI frames from the root down and tells where points fall in them. canvas_frame or
 * screen_frame supplies the root and child_frame adds one level at a time, so an element's
 * to_screen already holds the whole chain above it. Hit tests run the other way, bringing the
 * screen point into local space to compare it with an unrotated rect.
 */
#include "runtime/ui/rect_frame.h"

#include "runtime/render/screen.h"
#include "runtime/ui/rect_transform.h"

namespace rt::ui {
namespace {

// The rectangle, in the parent's space, that the element's anchors are fractions of.
Rect anchor_space(const RectFrame& parent, RectFit fit) {
  if (fit == RectFit::kParent) return parent.rect;
  const Vec4 r =
      fit == RectFit::kSafeArea ? screen_safe_rect() : Vec4(0, 0, screen_size().x, screen_size().y);
  const Vec2 lo = parent.to_local({r.x, r.y});
  const Vec2 hi = parent.to_local({r.x + r.z, r.y + r.w});
  // The parent's map may flip an axis, as a negative scale does, so the corners are put back in
  // order: x values of 300 and -100 give x -100 and width 400.
  const Vec2 mn = glm::min(lo, hi);
  const Vec2 mx = glm::max(lo, hi);
  return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace

std::array<Vec2, 4> RectFrame::local_corners() const {
  const Vec2 lo{rect.x, rect.y};
  const Vec2 hi{rect.x + rect.width, rect.y + rect.height};
  return {lo, Vec2(lo.x, hi.y), hi, Vec2(hi.x, lo.y)};
}

std::array<Vec2, 4> RectFrame::screen_corners() const {
  std::array<Vec2, 4> corners = local_corners();
  for (Vec2& c : corners)
    c = to_screen.apply(c);
  return corners;
}

Vec2 RectFrame::screen_center() const {
  return to_screen.apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

bool RectFrame::contains(Vec2 screen_point) const {
  const Vec2 p = to_local(screen_point);
  // All four edges count as inside, so a point on a border shared by two rectangles is in both.
  return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.width &&
         p.y <= rect.y + rect.height;
}

bool RectFrame::ellipse_contains(Vec2 screen_point) const {
  // Also keeps the division by `half` below from dividing by zero.
  if (rect.width <= 0 || rect.height <= 0) return false;
  const Vec2 p = to_local(screen_point);
  const Vec2 half{rect.width / 2, rect.height / 2};
  // The offset from the centre in half sizes: in a 200 by 100 rect, a point 50 right and 25 up
  // gives (0.5, 0.5), whose dot product 0.5 is inside.
  const Vec2 d = (p - Vec2(rect.x, rect.y) - half) / half;
  return glm::dot(d, d) <= 1.0f;
}

RectFrame canvas_frame(Vec2 screen_size, float scale, Vec2 pivot) {
  RectFrame f;
  const Vec2 size = screen_size / scale;
  // A 1920 by 1080 screen at scale 2 with a centred pivot gives a rect from (-480, -270), 960 by
  // 540, whose origin lands on screen point (960, 540).
  f.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  f.to_screen = Affine2::trs(pivot * screen_size, 0, Vec2(scale));
  f.canvas_scale = scale;
  f.on_canvas = true;
  return f;
}

RectFrame screen_frame(Vec2 screen_size) {
  RectFrame f;
  f.rect = Rect{0, 0, screen_size.x, screen_size.y};
  return f;
}

RectFrame child_frame(const RectFrame& parent, const RectTransform& e) {
  const Rect space = anchor_space(parent, e.fit);
  const Vec2 parent_min{space.x, space.y};
  const Vec2 parent_size{space.width, space.height};
  const Vec2 anchor_lo = parent_min + e.anchor_min * parent_size;
  const Vec2 anchor_hi = parent_min + e.anchor_max * parent_size;
  // With anchors 0 and 1 on a parent 400 wide, a size_delta of -20 gives 380; with equal anchors
  // the span is 0 and size_delta is the whole size.
  const Vec2 size = anchor_hi - anchor_lo + e.size_delta;
  const Vec2 pivot_at = anchor_lo + (anchor_hi - anchor_lo) * e.pivot + e.anchored_position;
  RectFrame f;
  f.rect = Rect{-e.pivot.x * size.x, -e.pivot.y * size.y, size.x, size.y};
  // The element's own transform applies first and the parent's after it. Scale stays out of
  // `size`, so rect is in unscaled units.
  f.to_screen = parent.to_screen * Affine2::trs(pivot_at, e.rotation, e.scale);
  f.canvas_scale = parent.canvas_scale;
  f.on_canvas = parent.on_canvas;
  return f;
}

}  // namespace rt::ui
