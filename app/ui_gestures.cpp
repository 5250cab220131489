/*
 * Turns window points into touch events and finds what a touch there would meet. Window and screen
 * points differ only in the direction of y, and each query flips its point before testing a UI
 * tree built for that call. A Finger keeps one id from press to lift, which ties its events
 * together.
 */
#include "app/ui_gestures.h"

#include "runtime/input/input_feed.h"
#include "runtime/render/screen.h"
#include "runtime/ui/touch_router.h"
#include "runtime/ui/ui_query.h"
#include "runtime/ui/ui_tree.h"

namespace rt::app {
namespace {

using input::TouchPhase;

int64_t next_finger_id() {
  static int64_t id = 1'000'000;
  return ++id;
}

// The UI laid out as a touch beginning now would meet it.
ui::UiTree current_ui() {
  ui::UiTree tree;
  tree.build(screen_size());
  return tree;
}

}  // namespace

Vec2 to_window_point(Vec2 screen_point) {
  // In a window 600 high, y 100 becomes 500, and the same subtraction takes 500 back to 100.
  return Vec2(screen_point.x, screen_size().y - screen_point.y);
}

Vec2 to_screen_point(Vec2 window_point) {
  return Vec2(window_point.x, screen_size().y - window_point.y);
}

bool element_window_point(const Object& element, Vec2& window, std::string& why) {
  why = ui::why_not_shown(element);
  // `window` keeps its old value on failure.
  if (!why.empty()) return false;
  window = to_window_point(ui::element_center(element));
  return true;
}

Behaviour* control_under(Vec2 window_point) {
  return ui::TouchRouter::control_at(current_ui(), to_screen_point(window_point));
}

bool reaches_touch_pads(Vec2 window_point) {
  return current_ui().hit(to_screen_point(window_point)) == nullptr;
}

void Finger::press(Vec2 window) {
  // Must come before the new id, or the old touch would never get its end event.
  lift();
  id_ = next_finger_id();
  down_ = true;
  at_ = window;
  input::feed_touch(id_, TouchPhase::kBegan, window);
}

void Finger::move_to(Vec2 window) {
  if (!down_) return;
  at_ = window;
  input::feed_touch(id_, TouchPhase::kMoved, window);
}

void Finger::lift() {
  if (!down_) return;
  down_ = false;
  input::feed_touch(id_, TouchPhase::kEnded, at_);
}

}  // namespace rt::app
