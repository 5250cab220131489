#pragma once
// How raw events reach the input: the platform feeds what its window reports, and automation
// scripts inject the same events through the same calls. Events are queued and take effect at the
// next frame's input step. Positions are pixels from the top-left of the window.

#include <cstdint>
#include <string_view>

#include "runtime/input/game_pad.h"
#include "runtime/input/touch.h"

namespace rt::input {

void feed_pointer_move(Vec2 window_position);
// Button 0 (left) also drives touch 0: the mouse acts as a finger on a desktop.
void feed_pointer_button(int button, bool down);
// `finger` is the platform's id for the finger; phase is kBegan, kMoved, kEnded or kCancelled.
void feed_touch(int64_t finger, TouchPhase phase, Vec2 window_position);
// `name` as SDL names keys ("W", "Space", "Left"); compared in lower case.
void feed_key(std::string_view name, bool down);
// Notches, up positive.
void feed_wheel(float notches);
// The drawable size in pixels.
void feed_resize(Vec2 size);
void feed_dpi(float dots_per_inch);
// Game controllers by the platform's device id: one comes, one goes, a button, a stick or
// trigger (sticks -1 to 1 with up and right positive, triggers 0 to 1).
void feed_pad_added(int64_t device);
void feed_pad_removed(int64_t device);
void feed_pad_button(int64_t device, PadButton button, bool down);
void feed_pad_axis(int64_t device, PadAxis axis, float value);
// Degrees the device (a phone, or a pad with a gyro) turned since the last event: x to the
// right, y upwards, as the player holds it.
void feed_gyro(Vec2 turn_degrees);

}  // namespace rt::input
