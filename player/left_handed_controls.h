#pragma once
// The touch-controls overlay for a left-handed player: while the options' left-handed setting is
// stored (from the menu, or from the pause menu's settings in the middle of a mission), each
// control of the overlay stands at the mirror image of its place across the screen's vertical
// middle, so the fire button, jump button and zoom
// slider sit on the left and the move joystick on the right. Controls keep their own look; what
// content puts inside a control's slot moves with the slot.

#include "runtime/core/behaviour.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class LeftHandedControls : public rt::Behaviour {
 public:
  // Mirrors the overlay when it first comes on if the setting is stored.
  void on_create() override;
  // Follows a change of the setting: mirroring twice puts every control back.
  void on_frame() override;

 private:
  void mirror_children();
  bool mirrored_ = false;  // the overlay stands mirrored
};

// Moves a UI element to the mirror image of its place inside its parent (left for right).
void mirror_across_parent(rt::ui::RectTransform& rect);

}  // namespace game
