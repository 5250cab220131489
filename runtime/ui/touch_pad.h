#pragma once
// A look pad: while a touch drags on it, the touch's movement each frame is published as two
// named axes, in the units the desktop mouse gives them (a tenth per canvas unit of movement,
// times the sensitivity). Touches that begin on no UI element reach touch pads too.

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/pointer_handler.h"

namespace rt::ui {

class TouchPad : public Behaviour, public PointerHandler {
 public:
  std::string horizontal_axis = "Mouse X";
  std::string vertical_axis = "Mouse Y";
  float x_sensitivity = 1;
  float y_sensitivity = 1;

  bool is_held() const { return held_; }

  bool on_pointer_down(const PointerEvent& event) override;
  void on_pointer_drag(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event, bool over) override;
  void on_disable() override;

  static void describe(TypeBuilder<TouchPad>& t);

 private:
  void publish(Vec2 v);
  bool held_ = false;
};

}  // namespace rt::ui
