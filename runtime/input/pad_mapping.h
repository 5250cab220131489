#pragma once
// A game controller (and the gyro) as the named axes and buttons of a phone's touch controls: the
// left stick is "Horizontal" and "Vertical", the right stick and the gyro are "Mouse X" and
// "Mouse Y", the left trigger and the shoulders zoom ("Mouse ScrollWheel"), A is "Jump", X
// "Binoculars" and Y "Crouch". Firing and pausing press the on-screen buttons that content binds
// to the triggers and Start (see ui::Button and ui::VirtualButton).

#include <string_view>

#include "runtime/input/raw_input.h"

namespace rt::input {

// A stick inside this much of its travel is at rest (pads seldom centre exactly).
inline constexpr float kStickDeadZone = 0.15f;
// "Mouse X"/"Mouse Y" per second with the right stick pushed all the way: the look turns this
// times its sensitivity in degrees a second (128 with the unzoomed gun, 80 through a scope).
inline constexpr float kStickLookPerSecond = 160.0f;
// "Mouse X"/"Mouse Y" per degree the device turns: at the unzoomed gun's look sensitivity of 0.8
// the view turns as far as the phone (or the pad) does.
inline constexpr float kGyroLookPerDegree = 1.25f;
// Wheel notches a second with the left trigger pulled all the way (the zoom slider is ten notches
// across: a full pull zooms all the way in within a second).
inline constexpr float kPadZoomNotchesPerSecond = 10.0f;

// The stick's value beyond the dead zone, scaled back to -1..1 along its direction.
Vec2 stick_beyond_dead_zone(Vec2 stick);

// The axis value the controllers and the gyro give this frame of `frame_dt` real seconds (0 for
// names they do not drive). The gyro counts only when `gyro_on`.
float pad_axis(const RawInput& raw, std::string_view name, float frame_dt, bool gyro_on);
bool pad_named_button(const RawInput& raw, std::string_view name);
bool pad_named_button_down(const RawInput& raw, std::string_view name);
bool pad_named_button_up(const RawInput& raw, std::string_view name);

}  // namespace rt::input
