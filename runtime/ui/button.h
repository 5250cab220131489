#pragma once
// A button: a touch that begins and ends on it calls its bound method (a string or integer
// argument from content). It tints its graphic by state: normal, pressed, not interactable. A game
// controller clicks it too: by A while it has the focus, or by the pad buttons content binds.

#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/pointer_handler.h"

namespace rt::ui {

enum class ButtonState { kNormal, kHighlighted, kPressed, kDisabled };

class Button : public Behaviour, public PointerHandler {
 public:
  MethodBinding on_click;
  // Off: it still stops touches, but neither presses nor clicks.
  bool interactable = true;
  Ref<Graphic> target_graphic;  // tinted by state; none: the graphic on the button's own object
  Color normal_color{1, 1, 1, 1};
  Color highlighted_color{1.18f, 1.18f, 1.18f, 1};  // a mouse pointer over it: a little brighter
  Color pressed_color{0.78f, 0.78f, 0.78f, 1};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
  // Pad buttons that click it while a tap could reach it ("B" on a back button, "Start" and
  // "Disconnected" on the pause button); names as input::pad_button_named takes them.
  std::vector<std::string> pad_buttons;
  // A controller's focus may come to it (off for the controls of play, which the pad drives).
  bool focusable = true;

  ButtonState state() const;
  // The UI says whether the mouse pointer is over it (topmost under the pointer), or a
  // controller's focus is on it.
  void set_hovered(bool hovered) { hovered_ = hovered; }
  void set_focused(bool focused) { focused_ = focused; }
  // Calls on_click as a tap would, if the button is interactable.
  void click();

  bool on_pointer_down(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event, bool over) override;
  void on_disable() override;
  // The tint follows the state in the late step, so state changed by any hook shows that frame.
  void on_late_frame() override;

  static void describe(TypeBuilder<Button>& t);

 private:
  Graphic* graphic() const;
  int presses_ = 0;  // touches holding it down
  bool hovered_ = false;
  bool focused_ = false;
};

}  // namespace rt::ui
