#pragma once
// Hands touches to UI controls: a touch that begins goes to the topmost raycast-target graphic
// under it and from there to the nearest control on that graphic's object or above it; a touch
// that begins on no graphic goes to the topmost touch pad under it. The control that took a touch
// hears of it every frame until it ends.

#include <map>
#include <vector>

#include "runtime/core/handle.h"
#include "runtime/input/touch.h"
#include "runtime/ui/pointer_handler.h"
#include "runtime/ui/ui_tree.h"

namespace rt::ui {

class TouchRouter {
 public:
  void route(const std::vector<input::Touch>& touches, const UiTree& tree);
  // Whether routing these touches looks at the layout at all: only touches that begin or end
  // do, so a frame of held or no touches need not lay the UI out first.
  static bool needs_layout(const std::vector<input::Touch>& touches);
  // Forgets every touch without telling the controls (their scene is going away).
  void clear() { captures_.clear(); }
  // The control holding the touch, or null.
  Behaviour* holder(int touch_id) const;

  // The control a touch at this point would reach through the graphics (touch pads aside).
  static Behaviour* control_at(const UiTree& tree, Vec2 screen_point);
  // The control a touch on this object's graphic goes to: the first enabled one on it or above
  // it, up to its canvas; null if none.
  static Behaviour* control_of(Object& object);

 private:
  struct Capture {
    Ref<Behaviour> control;
    Vec2 press_position;
  };
  void begin(const input::Touch& touch, const UiTree& tree);
  void end(const input::Touch& touch, const Capture& capture, const UiTree& tree);
  static PointerHandler* live_handler(const Ref<Behaviour>& control);

  std::map<int, Capture> captures_;  // by touch id
};

}  // namespace rt::ui
