#pragma once
// What behaviours read: named axes and buttons, keys, the pointer, touches and the screen.
// With no input system every reading is zero (or false).
//
//   float h = rt::input::axis("Horizontal");
//   if (rt::input::button_down("Jump")) jump();

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/input/game_pad.h"
#include "runtime/input/touch.h"

namespace rt::input {

// A named virtual axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"...).
float axis(std::string_view name);
// Sets a named axis from code (touch controls, scripts); it keeps the value until set again.
void set_axis(std::string_view name, float value);
// A named virtual button ("Jump", ...): held, pressed this frame, released this frame.
bool button(std::string_view name);
bool button_down(std::string_view name);
bool button_up(std::string_view name);
// Holds or lets go of a named button from code.
void set_button(std::string_view name, bool held);

// Keys by lower-case name: "w", "space", "left", "escape", "return", "left shift"...
bool key(std::string_view name);
bool key_down(std::string_view name);
bool key_up(std::string_view name);

// Pointer buttons: 0 left, 1 right, 2 middle.
bool pointer_button(int button);
bool pointer_button_down(int button);
bool pointer_button_up(int button);
// Screen points: pixels from the bottom-left.
Vec2 pointer_position();
// A mouse is there to point (it has moved over the window): controls under it show it.
bool pointer_present();
// Wheel notches this frame, up positive.
float wheel();

// Fingers on the screen this frame (the left mouse button is a finger too), in the order they
// began.
int touch_count();
// The index-th touch; index must be below touch_count().
const Touch& touch(int index);
const std::vector<Touch>& touches();

// Game controllers, all connected pads as one: whether any is there, their buttons (held,
// pressed this frame, released this frame), sticks and triggers, and a push of the d-pad or the
// left stick towards a menu button this frame.
bool pad_connected();
bool pad_button(PadButton button);
bool pad_button_down(PadButton button);
bool pad_button_up(PadButton button);
float pad_axis(PadAxis axis);
bool pad_moved(PadDirection direction);

// Gyro aim: off until the options turn it on. A recentre takes the device as it is held now as
// the rest; each one counts, so the look can level the view once per recentre.
void set_gyro_enabled(bool on);
bool gyro_enabled();
void recentre_gyro();
uint64_t gyro_recentres();

// The drawable size in pixels, and dots per inch.
Vec2 screen_size();
float dpi();

// A locked cursor stays inside the window and moves the mouse axes without a button.
void set_cursor_locked(bool locked);
bool cursor_locked();
void set_cursor_visible(bool visible);
bool cursor_visible();

}  // namespace rt::input
