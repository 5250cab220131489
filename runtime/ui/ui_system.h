#pragma once
// The UI system: hands this frame's touches to their controls at step 1, laying the canvases out
// first when a touch begins or ends (it must be added to the engine after the input system), and
// fills the UI draw list once per frame, from its own draw step or from the renderer's call to
// paint the UI, whichever comes first. With a game controller it also lays the UI out at every
// input step, for the controller's focus and bindings (PadFocus). One exists at a time.

#include <cstdint>
#include <functional>

#include "runtime/core/engine.h"
#include "runtime/ui/button.h"
#include "runtime/ui/pad_focus.h"
#include "runtime/ui/touch_router.h"
#include "runtime/ui/ui_tree.h"

namespace rt::ui {

class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  static UiSystem* current() { return current_; }

  void input_step() override;
  void scene_unloading(Scene& scene) override;
  void draw(const std::function<void()>& gui_pass) override;

  // Lays out again and fills ui_draw_list() with this frame's quads (once per engine frame).
  void paint();
  // The layout of the last paint, or of a later input step in which a touch began or ended.
  const UiTree& tree() const { return tree_; }
  const TouchRouter& router() const { return router_; }
  // The button the mouse pointer is over, or none.
  Button* hovered() const { return hovered_.get(); }
  // The control a game controller's focus is on, or none.
  Behaviour* focused() const { return focus_.focused(); }

 private:
  static UiSystem* current_;
  UiTree tree_;
  TouchRouter router_;
  // Follows the mouse pointer over the layout just built.
  void update_hover();
  // A game controller's focus, presses and holds, on this frame's layout.
  void update_pad();

  PadFocus focus_;
  Ref<Button> focused_button_;
  uint64_t painted_frame_ = UINT64_MAX;
  Ref<Button> hovered_;
};

}  // namespace rt::ui
