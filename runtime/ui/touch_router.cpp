/*
 * Gives each touch to one control when it begins and sends its later events to that control.
 * captures_ maps a touch id to the control and the press position: begin adds an entry when a
 * control accepts, and route drops it when the touch ends or the touch or control is gone.
 * Handlers can disable or destroy controls, so live_handler checks the control before a drag or
 * release is delivered.
 */
#include "runtime/ui/touch_router.h"

#include <algorithm>

#include "runtime/ui/canvas.h"

namespace rt::ui {
namespace {

PointerEvent event_of(const input::Touch& t, Vec2 press_position) {
  return PointerEvent{t.id, t.position, t.delta, press_position};
}

// The first enabled control on `object` or its ancestors, up to its canvas.
Behaviour* control_above(Object* object) {
  for (Object* o = object; o; o = o->parent()) {
    for (const auto& c : o->components())
      if (c->is_active_and_enabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    // Checked after the components, so a control on the canvas object itself is still found.
    if (o->get_component<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

Behaviour* TouchRouter::control_at(const UiTree& tree, Vec2 screen_point) {
  const PlacedGraphic* hit = tree.hit(screen_point);
  return hit ? control_above(&hit->graphic->object()) : nullptr;
}

Behaviour* TouchRouter::control_of(Object& object) {
  return control_above(&object);
}

Behaviour* TouchRouter::holder(int touch_id) const {
  const auto it = captures_.find(touch_id);
  return it == captures_.end() ? nullptr : it->second.control.get();
}

// Null when the control is gone, inactive or disabled. Captures hold a Behaviour, so its handler
// side is reached by a cast across its bases.
PointerHandler* TouchRouter::live_handler(const Ref<Behaviour>& control) {
  Behaviour* b = control.get();
  if (!b || !b->is_active_and_enabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(b);
}

// Only beginning and ending touches are tested against the tree; a held one goes straight to its
// captured control.
bool TouchRouter::needs_layout(const std::vector<input::Touch>& touches) {
  return std::any_of(touches.begin(), touches.end(), [](const input::Touch& t) {
    return t.phase == input::TouchPhase::kBegan || t.is_over();
  });
}

void TouchRouter::route(const std::vector<input::Touch>& touches, const UiTree& tree) {
  // Controls that went away since the last frame have reset themselves; forget their touches.
  std::erase_if(captures_, [&touches](const auto& entry) {
    const bool touch_gone = std::none_of(
        touches.begin(), touches.end(), [&](const input::Touch& t) { return t.id == entry.first; });
    return touch_gone || !live_handler(entry.second.control);
  });
  for (const input::Touch& t : touches) {
    const auto it = captures_.find(t.id);
    if (t.phase == input::TouchPhase::kBegan) {
      // A touch id that is still captured stays with its control.
      if (it == captures_.end()) begin(t, tree);
    } else if (it != captures_.end()) {
      // Copied because the erase below destroys the entry that `end` still needs. Erasing first
      // means holder() already returns null for this touch while the release is handled.
      const Capture capture = it->second;
      if (t.is_over()) {
        captures_.erase(it);
        end(t, capture, tree);
      } else if (PointerHandler* h = live_handler(capture.control)) {
        h->on_pointer_drag(event_of(t, capture.press_position));
      }
    }
  }
}

void TouchRouter::begin(const input::Touch& t, const UiTree& tree) {
  const PointerEvent e = event_of(t, t.position);
  // A graphic under the touch stops it even if no control takes it, so pads get only touches that
  // hit nothing.
  if (tree.hit(t.position)) {
    Behaviour* control = control_at(tree, t.position);
    if (control && dynamic_cast<PointerHandler*>(control)->on_pointer_down(e))
      captures_[t.id] = Capture{Ref<Behaviour>(control), t.position};
    return;
  }
  const auto& pads = tree.touch_pads();
  // Later pads are asked first, and one that declines passes the touch on to the next.
  for (auto it = pads.rbegin(); it != pads.rend(); ++it) {
    if (!it->pad->is_active_and_enabled() || !it->frame.contains(t.position)) continue;
    if (it->pad->on_pointer_down(e)) {
      captures_[t.id] = Capture{Ref<Behaviour>(it->pad), t.position};
      return;
    }
  }
}

void TouchRouter::end(const input::Touch& t, const Capture& capture, const UiTree& tree) {
  PointerHandler* h = live_handler(capture.control);
  if (!h) return;
  const PointerEvent e = event_of(t, capture.press_position);
  if (t.delta != Vec2(0)) h->on_pointer_drag(e);  // the move it ended with counts too
  // The drag just delivered may have disabled or destroyed the control, which could leave `h`
  // dangling.
  if (!live_handler(capture.control)) return;
  // A cancelled touch never counts as over, wherever it was; otherwise the control now under the
  // point must be the one that took the press.
  const bool over =
      t.phase == input::TouchPhase::kEnded && control_at(tree, t.position) == capture.control.get();
  h->on_pointer_up(e, over);
}

}  // namespace rt::ui
