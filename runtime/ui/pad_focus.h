#pragma once
// A game controller in the UI. In menus a focus, drawn as a frame around its control, moves
// between the buttons and sliders a tap could reach now (the d-pad or the left stick picks the
// nearest one that way), A presses the focused button and left and right move a focused slider.
// Buttons bound to pad buttons in content ("B" on a back button, "Start" on pause) are clicked by
// them, and on-screen buttons bound to a pad button (the fire button to "RightTrigger") are held
// while it is. Only what a tap at its centre would reach takes part: a panel over a button hides
// it from the controller as from a finger.

#include <vector>

#include "runtime/core/handle.h"
#include "runtime/render/draw_list.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/ui_tree.h"
#include "runtime/ui/virtual_button.h"

namespace rt::ui {

class UiPainter;

class PadFocus {
 public:
  // Once per frame, on this frame's layout.
  void update(const UiTree& tree);
  // Draws the frame around the focused control (with a controller connected).
  void paint(UiPainter& painter) const;
  // Forgets the focus and lets go of held on-screen buttons (their scene is going away).
  void clear();
  // The focused control, or null.
  Behaviour* focused() const { return focus_.get(); }
  // Whether it has something to let go of when the controller goes.
  bool busy() const { return focus_.get() || !held_.empty(); }

 private:
  struct Target {
    Behaviour* control;
    RectFrame frame;
  };
  std::vector<Target> reachable(const UiTree& tree) const;
  const Target* find(const std::vector<Target>& targets, const Behaviour* control) const;
  // The focused target after this frame's moves (the screen's first in reading order when the
  // focus has none).
  const Target* move(const std::vector<Target>& targets, const Target* from) const;
  // Clicks the buttons bound to the pad buttons pressed this frame, and the focused one by A.
  static void press(const std::vector<Target>& targets, const Target* focus);
  static const Target* nearest_towards(const std::vector<Target>& targets, const Target& from,
                                       Vec2 push);
  void hold(const std::vector<Target>& targets);

  Ref<Behaviour> focus_;
  RectFrame focus_frame_;
  std::vector<Ref<VirtualButton>> held_;  // on-screen buttons the pad holds down
};

}  // namespace rt::ui
