#pragma once
// A UI element's place and turn in the terms the minimap works in: a local position measured from
// the parent's pivot, and a rotation on screen with every parent's turn included.

#include "runtime/math/math.h"
#include "runtime/ui/rect_frame.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Where the element's pivot sits in its parent's rectangle, measured from the parent's pivot.
rt::Vec2 rect_local_position(const rt::ui::RectTransform& rect);
// Moves the element so that its pivot sits at `position` from the parent's pivot, whatever its
// anchors.
void set_rect_local_position(rt::ui::RectTransform& rect, rt::Vec2 position);
// The same inside `parent`, the frame its parent is laid out in now (for many elements under one
// parent, which then is laid out once for all).
void set_rect_local_position(rt::ui::RectTransform& rect, rt::Vec2 position,
                             const rt::ui::RectFrame& parent);
// The element's counter-clockwise turn on screen in degrees, its parents' turns included.
float rect_world_rotation(const rt::ui::RectTransform& rect);
// Turns the element so that on screen it shows the turn of `rotation` about the screen's normal
// (the z axis), whatever its parents' turns.
void set_rect_world_rotation(rt::ui::RectTransform& rect, rt::Quat rotation);
// The rotation field that shows an element laid out in `parent` upright on screen: what
// set_rect_world_rotation gives for no turn.
float upright_rotation(const rt::ui::RectFrame& parent);

}  // namespace game
