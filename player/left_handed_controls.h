#pragma once
// The touch-controls overlay for a left-handed player: when the overlay first comes on and the
// options screen's left-handed setting is stored, each control of the overlay moves to the mirror
// image of its place across the screen's vertical middle, so the fire button, jump button and zoom
// slider sit on the left and the move joystick on the right. Controls keep their own look; what
// content puts inside a control's slot moves with the slot.

#include "runtime/core/behaviour.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class LeftHandedControls : public rt::Behaviour {
 public:
  // Reads the setting once: the options screen is in the menu, so it cannot change in a mission.
  void on_create() override;
};

// Moves a UI element to the mirror image of its place inside its parent (left for right).
void mirror_across_parent(rt::ui::RectTransform& rect);

}  // namespace game
