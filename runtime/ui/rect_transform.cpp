/*
 * Finds an object's frame by climbing to the root and laying out each rect transform on the way
 * back down. Results are not kept, so each query repeats the walk and sees the fields as they are
 * now.
 */
#include "runtime/ui/rect_transform.h"

#include "runtime/core/object.h"
#include "runtime/render/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/component_kind.h"

namespace rt::ui {
namespace {

struct Resolved {
  RectFrame frame;
  bool under_canvas = false;
};

Resolved resolve(const Object& o) {
  Resolved up = o.parent() ? resolve(*o.parent()) : Resolved{screen_frame(screen_size()), false};
  // Only the topmost canvas starts a frame, taking just the pivot from its rect transform; a
  // canvas nested below it is laid out like other elements.
  if (!up.under_canvas) {
    if (const Canvas* canvas = ui_component<Canvas>(o)) {
      const RectTransform* own = ui_component<RectTransform>(o);
      const Vec2 pivot = own ? own->pivot : Vec2(0.5f);
      return {canvas_frame(screen_size(), canvas->scale_for(screen_size()), pivot), true};
    }
  }
  if (const RectTransform* r = ui_component<RectTransform>(o)) up.frame = child_frame(up.frame, *r);
  return up;
}

}  // namespace

RectFrame frame_of(const Object& object) {
  return resolve(object).frame;
}

RectFrame RectTransform::frame() const {
  return frame_of(object());
}

Vec2 RectTransform::size() const {
  const Rect r = rect();
  return {r.width, r.height};
}

void RectTransform::set_size(Vec2 wanted) {
  // Adding the difference avoids working out the anchors' span: at size 380 with size_delta -20,
  // asking for 400 makes size_delta 0.
  size_delta += wanted - size();
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.field("anchor_min", &RectTransform::anchor_min)
      .field("anchor_max", &RectTransform::anchor_max)
      .field("pivot", &RectTransform::pivot)
      .field("anchored_position", &RectTransform::anchored_position)
      .field("size_delta", &RectTransform::size_delta)
      .field("rotation", &RectTransform::rotation)
      .field("scale", &RectTransform::scale)
      .field("fit", &RectTransform::fit);
}

}  // namespace rt::ui
