#pragma once
// What automation (scripts, the autoplay bot) asks of the UI: is an element on screen, and where.

#include <string>

#include "runtime/core/object.h"

namespace rt::ui {

// Empty when the element is shown (active, under an enabled canvas, with an area, its centre on
// the screen); else why not.
std::string why_not_shown(const Object& element);
// The centre of the element's rectangle, in screen points (pixels from the bottom-left).
Vec2 element_center(const Object& element);

}  // namespace rt::ui
