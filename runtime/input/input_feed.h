#pragma once
// How raw events reach the input: the platform feeds what its window reports, and automation
// scripts inject the same events through the same calls. Events are queued and take effect at the
// next frame's input step. Positions are pixels from the top-left of the window.

#include <cstdint>
#include <string_view>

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

}  // namespace rt::input
