/*
 * Turns touches into a value and the value into anchors. A press or drag is measured as a fraction
 * of the track, set_normalized_value scales that to the range, and set_value clamps, stores,
 * places the visuals and notifies. grab_offset_ is set at the press and cleared at the release, so
 * a grabbed handle does not jump to centre itself under the finger.
 */
#include "runtime/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/object.h"
#include "runtime/ui/binding_call.h"

namespace rt::ui {

float Slider::clamped(float v) const {
  // std::clamp needs its bounds in order, and min_value may be the larger one.
  const float lo = std::min(min_value, max_value);
  const float hi = std::max(min_value, max_value);
  v = std::clamp(v, lo, hi);
  return whole_numbers ? std::round(v) : v;
}

int Slider::axis() const {
  return direction == SliderDirection::kLeftToRight || direction == SliderDirection::kRightToLeft
             ? 0
             : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::kRightToLeft || direction == SliderDirection::kTopToBottom;
}

void Slider::set_value(float v) {
  v = clamped(v);
  // Compared before storing, and the callback comes last, so a handler that reads the slider finds
  // the new value and the visuals already in place.
  const bool changed = v != value;
  value = v;
  place_visuals();
  if (changed)
    call_binding(on_value_changed, *this, "on_value_changed",
                 value_argument(on_value_changed, value));
}

float Slider::normalized_value() const {
  // An empty range would divide by zero below.
  if (max_value == min_value) return 0;
  // This works for a descending range too: from 10 to 0, the value 7 gives -3 / -10, or 0.3.
  return std::clamp((clamped(value) - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::place_visuals() {
  const int a = axis();
  const float t = normalized_value();
  if (RectTransform* fill = fill_rect.get()) {
    // At t 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. Anchors on the other axis are
    // left alone.
    fill->anchor_min[a] = reversed() ? 1 - t : 0;
    fill->anchor_max[a] = reversed() ? 1 : t;
  }
  if (RectTransform* handle = handle_rect.get()) {
    const float at = reversed() ? 1 - t : t;
    handle->anchor_min[a] = at;
    handle->anchor_max[a] = at;
  }
}

RectFrame Slider::track() const {
  if (const RectTransform* handle = handle_rect.get()) {
    if (const Object* area = handle->object().parent()) return frame_of(*area);
  }
  return frame_of(object());
}

float Slider::fraction_at(Vec2 screen_point) const {
  const RectFrame f = track();
  const int a = axis();
  const float start = a == 0 ? f.rect.x : f.rect.y;
  const float length = a == 0 ? f.rect.width : f.rect.height;
  // A track without length cannot be divided by; the touch then reads as 0.
  if (length <= 0) return 0;
  const float t = (f.to_local(screen_point)[a] - grab_offset_ - start) / length;
  return reversed() ? 1 - t : t;
}

bool Slider::on_pointer_down(const PointerEvent& event) {
  if (!interactable) return false;
  grab_offset_ = 0;
  const RectTransform* handle = handle_rect.get();
  // A press beside the handle leaves the offset 0, so the handle's centre moves to the finger. One
  // 5 units past the centre stores 5, which fraction_at takes off again.
  if (handle && handle->object().active_in_hierarchy() &&
      handle->contains_screen_point(event.position)) {
    const RectFrame f = track();
    grab_offset_ = f.to_local(event.position)[axis()] - f.to_local(handle->screen_center())[axis()];
  }
  set_normalized_value(fraction_at(event.position));
  return true;
}

void Slider::on_pointer_drag(const PointerEvent& event) {
  if (interactable) set_normalized_value(fraction_at(event.position));
}

void Slider::on_pointer_up(const PointerEvent& /*event*/, bool /*over*/) {
  grab_offset_ = 0;
}

void Slider::on_enable() {
  place_visuals();
}

void Slider::on_late_frame() {
  // Brings a value written straight to the field into range, without calling on_value_changed.
  value = clamped(value);
  place_visuals();
}

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("min_value", &Slider::min_value)
      .field("max_value", &Slider::max_value)
      .field("value", &Slider::value)
      .field("whole_numbers", &Slider::whole_numbers)
      .field("direction", &Slider::direction)
      .field("interactable", &Slider::interactable)
      .field("focusable", &Slider::focusable)
      .field("fill_rect", &Slider::fill_rect)
      .field("handle_rect", &Slider::handle_rect)
      .field("on_value_changed", &Slider::on_value_changed);
}

}  // namespace rt::ui
