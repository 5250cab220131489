#pragma once
// A slider: a value between a minimum and a maximum that a drag on its track or handle sets. Its
// fill rectangle stretches to the value and its handle sits at it.

#include <array>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/pointer_handler.h"
#include "runtime/ui/rect_transform.h"

namespace rt::ui {

// The way the value grows along the slider.
enum class SliderDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

class Slider : public Behaviour, public PointerHandler {
 public:
  float min_value = 0;
  float max_value = 1;
  float value = 0;
  bool whole_numbers = false;
  SliderDirection direction = SliderDirection::kLeftToRight;
  bool interactable = true;
  // A controller's focus may come to it, and then left and right move it (off for the zoom
  // slider of play, which the triggers drive).
  bool focusable = true;
  // Anchored from the start of its parent up to the value.
  Ref<RectTransform> fill_rect;
  // Anchored at the value inside its parent (the slide area, which is also what drags measure
  // against); without a handle drags measure against the slider's own rectangle.
  Ref<RectTransform> handle_rect;
  // Called when a drag or set_value changes the value; a method that takes a number gets it.
  MethodBinding on_value_changed;

  // Clamps (and rounds, for whole numbers), moves the fill and handle, and calls
  // on_value_changed if the value changed.
  void set_value(float v);
  // The value as a fraction of the range, 0 to 1.
  float normalized_value() const;
  void set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * t); }

  bool on_pointer_down(const PointerEvent& event) override;
  void on_pointer_drag(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event, bool over) override;
  void on_enable() override;
  // Keeps the fill and handle on the value however it was set.
  void on_late_frame() override;

  static void describe(TypeBuilder<Slider>& t);

 private:
  float clamped(float v) const;
  int axis() const;
  bool reversed() const;
  void place_visuals();
  // The fraction along the track of a screen point, with the handle grab offset applied.
  float fraction_at(Vec2 screen_point) const;
  RectFrame track() const;

  float grab_offset_ = 0;  // track units from the handle's centre to where it was grabbed
};

}  // namespace rt::ui

namespace rt {
template <>
struct EnumNames<ui::SliderDirection> {
  static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
}  // namespace rt
