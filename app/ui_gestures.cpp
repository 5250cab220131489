#include "app/ui_gestures.h"

#include "runtime/input/input_feed.h"
#include "runtime/render/screen.h"
#include "runtime/ui/touch_router.h"
#include "runtime/ui/ui_query.h"
#include "runtime/ui/ui_tree.h"

namespace app {
namespace {

using rt::input::TouchPhase;

int64_t next_finger_id() {
  static int64_t id = 1'000'000;
  return ++id;
}

// The UI laid out as a touch beginning now would meet it.
rt::ui::UiTree current_ui() {
  rt::ui::UiTree tree;
  tree.build(rt::screen_size());
  return tree;
}

}  // namespace

rt::Vec2 to_window_point(rt::Vec2 screen_point) {
  return rt::Vec2(screen_point.x, rt::screen_size().y - screen_point.y);
}

rt::Vec2 to_screen_point(rt::Vec2 window_point) {
  return rt::Vec2(window_point.x, rt::screen_size().y - window_point.y);
}

bool element_window_point(const rt::Object& element, rt::Vec2& window, std::string& why) {
  why = rt::ui::why_not_shown(element);
  if (!why.empty()) return false;
  window = to_window_point(rt::ui::element_center(element));
  return true;
}

bool element_touch_point(const rt::Object& element, rt::Vec2& window, std::string& why) {
  if (!element_window_point(element, window, why)) return false;
  const rt::ui::UiTree tree = current_ui();
  const rt::ui::PlacedGraphic* hit = tree.hit(to_screen_point(window));
  if (!hit) return true;
  const rt::Object& top = hit->graphic->object();
  // The element's own graphics and those of its children take its touches; a graphic of a
  // parent behind it is drawn under it.
  if (&top == &element || top.is_descendant_of(element) || element.is_descendant_of(top))
    return true;
  // A control in the element's own hierarchy still gets the touch (a label over a button).
  const rt::Behaviour* control = rt::ui::TouchRouter::control_at(tree, to_screen_point(window));
  if (control && (&control->object() == &element || element.is_descendant_of(control->object())))
    return true;
  why = "is covered by " + top.path();
  return false;
}

rt::Behaviour* control_under(rt::Vec2 window_point) {
  return rt::ui::TouchRouter::control_at(current_ui(), to_screen_point(window_point));
}

bool reaches_touch_pads(rt::Vec2 window_point) {
  return current_ui().hit(to_screen_point(window_point)) == nullptr;
}

void Finger::press(rt::Vec2 window) {
  lift();
  id_ = next_finger_id();
  down_ = true;
  at_ = window;
  rt::input::feed_touch(id_, TouchPhase::kBegan, window);
}

void Finger::move_to(rt::Vec2 window) {
  if (!down_) return;
  at_ = window;
  rt::input::feed_touch(id_, TouchPhase::kMoved, window);
}

void Finger::lift() {
  if (!down_) return;
  down_ = false;
  rt::input::feed_touch(id_, TouchPhase::kEnded, at_);
}

}  // namespace app
