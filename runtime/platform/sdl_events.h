#pragma once
// SDL's events as the input module's raw events: pointer, touch, keys, wheel, resizes and the
// buttons, sticks and triggers of game controllers.

#include <cstdint>
#include <string_view>

#include "runtime/math/math.h"

union SDL_Event;

namespace rt {

// What the window itself must act on after an event.
struct SdlEventOutcome {
  bool quit = false;     // the user closed the window
  bool resized = false;  // the drawable size changed
};

// Translates one event and feeds it to the input module. `drawable` and `window` sizes convert
// window coordinates to pixels (they differ on high-density screens); with `relative` (a locked
// cursor) the pointer moves by SDL's relative motion from `virtual_pointer`.
SdlEventOutcome forward_sdl_event(const SDL_Event& event, Vec2 drawable, Vec2 window, bool relative,
                                  Vec2& virtual_pointer);

// Whether `name` is a key as SDL names it in key events ("W", "Space", "Left Shift"), in any case
// as the input module compares them. Needs no window: SDL's key names are a fixed table.
bool is_key_name(std::string_view name);

}  // namespace rt
