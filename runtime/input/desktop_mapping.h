#pragma once
// The desktop's keyboard and mouse as the named axes and buttons of a phone's touch controls:
// WASD and the arrows drive "Horizontal" and "Vertical", Space is "Jump", C is "Crouch", B is
// "Binoculars", the wheel is "Mouse ScrollWheel", and mouse motion with the right button held (or
// the cursor locked) is "Mouse X" and "Mouse Y".

#include <string_view>

#include "runtime/input/raw_input.h"

namespace rt::input {

// "Mouse X"/"Mouse Y" per pixel of mouse motion, and "Mouse ScrollWheel" per wheel notch.
inline constexpr float kMouseAxisPerPixel = 0.1f;
inline constexpr float kScrollAxisPerNotch = 0.1f;

// The axis value the keyboard and mouse give this frame, 0 for names they do not drive.
// With `mouse_look` (a locked, hidden cursor) all mouse motion looks; else only with the right
// button held.
float desktop_axis(const RawInput& raw, std::string_view name, bool mouse_look);
bool desktop_button(const RawInput& raw, std::string_view name);
bool desktop_button_down(const RawInput& raw, std::string_view name);
bool desktop_button_up(const RawInput& raw, std::string_view name);

}  // namespace rt::input
