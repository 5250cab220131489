#pragma once
// The UI as laid out at one moment: every shown graphic of every enabled top-level canvas with its
// frame, in draw order (canvases by sort order, then scene order; later is on top), and the
// touch pads. Rebuilt for touch routing and again for drawing each frame.

#include <vector>

#include "runtime/core/object.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/rect_frame.h"
#include "runtime/ui/touch_pad.h"

namespace rt::ui {

class Canvas;

struct PlacedGraphic {
  Graphic* graphic;
  RectFrame frame;
};

struct PlacedTouchPad {
  TouchPad* pad;
  RectFrame frame;
};

class UiTree {
 public:
  void build(Vec2 screen_size);

  const std::vector<PlacedGraphic>& graphics() const { return graphics_; }
  const std::vector<PlacedTouchPad>& touch_pads() const { return touch_pads_; }
  // The topmost raycast-target graphic under a screen point, or null.
  const PlacedGraphic* hit(Vec2 screen_point) const;

  // Enabled canvases with no canvas above them, in draw order.
  static std::vector<Canvas*> top_canvases();

 private:
  void walk(Object& object, const RectFrame& parent, bool is_root, Vec2 screen_size);

  std::vector<PlacedGraphic> graphics_;
  std::vector<PlacedTouchPad> touch_pads_;
};

}  // namespace rt::ui
