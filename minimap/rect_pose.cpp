#include "minimap/rect_pose.h"

#include <cmath>

#include "runtime/core/object.h"
#include "runtime/render/screen.h"
#include "runtime/ui/rect_frame.h"

namespace game {
namespace {

// The frame the element lays out in: its parent's, or the bare screen's at the top.
rt::ui::RectFrame parent_frame(const rt::ui::RectTransform& rect) {
  const rt::Object* parent = rect.object().parent();
  return parent ? rt::ui::frame_of(*parent) : rt::ui::screen_frame(rt::screen_size());
}

// The point between the anchors that the pivot is measured from, in the parent's coordinates.
rt::Vec2 anchor_point(const rt::ui::RectTransform& rect, const rt::ui::RectFrame& parent) {
  const rt::Rect r = parent.rect;
  const rt::Vec2 parent_min{r.x, r.y};
  const rt::Vec2 parent_size{r.width, r.height};
  const rt::Vec2 lo = parent_min + rect.anchor_min * parent_size;
  const rt::Vec2 hi = parent_min + rect.anchor_max * parent_size;
  return lo + (hi - lo) * rect.pivot;
}

// Counter-clockwise degrees of a 2D direction.
float degrees_of(rt::Vec2 direction) {
  return std::atan2(direction.y, direction.x) * rt::kRad2Deg;
}

}  // namespace

rt::Vec2 rect_local_position(const rt::ui::RectTransform& rect) {
  return anchor_point(rect, parent_frame(rect)) + rect.anchored_position;
}

void set_rect_local_position(rt::ui::RectTransform& rect, rt::Vec2 position) {
  set_rect_local_position(rect, position, parent_frame(rect));
}

void set_rect_local_position(rt::ui::RectTransform& rect, rt::Vec2 position,
                             const rt::ui::RectFrame& parent) {
  rect.anchored_position = position - anchor_point(rect, parent);
}

float rect_world_rotation(const rt::ui::RectTransform& rect) {
  return degrees_of(rect.frame().to_screen.x_axis);
}

void set_rect_world_rotation(rt::ui::RectTransform& rect, rt::Quat rotation) {
  const rt::Vec3 x_axis = rotation * rt::vec3::right;
  const float wanted = degrees_of({x_axis.x, x_axis.y});
  const float parents = degrees_of(parent_frame(rect).to_screen.x_axis);
  rect.rotation = rt::delta_angle(parents, wanted);
}

float upright_rotation(const rt::ui::RectFrame& parent) {
  return rt::delta_angle(degrees_of(parent.to_screen.x_axis), 0);
}

}  // namespace game
