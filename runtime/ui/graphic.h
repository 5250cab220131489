#pragma once
// A visible UI element (image or text): a colour, whether touches stop at it, and how it paints.
// A control on the same object (a button's pressed state, say) may tint it.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/rect_frame.h"
#include "runtime/ui/ui_painter.h"

namespace rt::ui {

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  // Touches and the pointer stop at it (the topmost such element under them takes them).
  bool raycast_target = true;

  // The colour drawn: `color` times the tint of the control that owns it.
  Color drawn_color() const { return color * tint_; }
  void set_tint(Color tint) { tint_ = tint; }

  virtual void paint(const RectFrame& frame, UiPainter& painter) const = 0;
  // Whether a screen point lies on it.
  virtual bool hit(const RectFrame& frame, Vec2 screen_point) const {
    return frame.contains(screen_point);
  }

 protected:
  // The fields every graphic shares, for the describe() of each kind.
  template <class T>
  static void describe_graphic(TypeBuilder<T>& t) {
    t.field("color", &Graphic::color).field("raycast_target", &Graphic::raycast_target);
  }

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace rt::ui
