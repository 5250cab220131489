#pragma once
// Fingers that automation puts on the screen: the script's gestures and the autoplay bot both
// reach the game through them, on the same input path as the platform's touch events. Window
// points are pixels from the top-left of the window; screen points pixels from the bottom-left.

#include <cstdint>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace app {

rt::Vec2 to_window_point(rt::Vec2 screen_point);
rt::Vec2 to_screen_point(rt::Vec2 window_point);

// Where a touch on the centre of `element` lands, in window points. False with the reason in
// `why` ("is not active", "lies off the screen") when the element is not shown.
bool element_window_point(const rt::Object& element, rt::Vec2& window, std::string& why);
// As element_window_point, and false with "is covered by PATH" when a touch on the centre would
// reach another element first (a card or panel drawn over it): a finger there would not press it.
bool element_touch_point(const rt::Object& element, rt::Vec2& window, std::string& why);

// The UI control a touch beginning at this window point would reach (null: none, or a touch pad),
// so automation sees what a finger would press, covered buttons included.
rt::Behaviour* control_under(rt::Vec2 window_point);
// True when no UI graphic that takes touches lies under the window point: a touch there goes to
// the touch pads.
bool reaches_touch_pads(rt::Vec2 window_point);

// One automation finger. Each press takes a new id, far from the platform's; the events take
// effect at the next frame's input step.
class Finger {
 public:
  // Puts the finger down at the window point (lifting it first if it is down).
  void press(rt::Vec2 window);
  // Moves the finger while it is down; nothing when it is up.
  void move_to(rt::Vec2 window);
  // Lifts the finger where it is; nothing when it is up.
  void lift();
  bool is_down() const { return down_; }
  // Where the finger is (or was last), in window points.
  rt::Vec2 position() const { return at_; }

 private:
  int64_t id_ = 0;
  bool down_ = false;
  rt::Vec2 at_{0};
};

}  // namespace app
