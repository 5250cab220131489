/*
 * Translates one SDL event at a time into calls that feed the input module, converting units,
 * signs and numbering on the way. What the window must do itself, quitting or resizing, goes back
 * to the caller as flags. The pointer position lives with the caller, in drawable pixels, and
 * carries over from event to event because relative motion adds to it.
 */
#include "runtime/platform/sdl_events.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "runtime/input/input_feed.h"

namespace rt {
namespace {

// SDL's mouse buttons as the input's: 0 left, 1 right, 2 middle; -1 for others.
int pointer_button(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Scales each axis on its own: with a 2560 pixel drawable over a window 1280 wide, x 100 becomes
// 200. A window size of 0 gives scale 1 instead of a division by zero.
Vec2 to_pixels(int x, int y, Vec2 drawable, Vec2 window) {
  const Vec2 scale(window.x > 0 ? drawable.x / window.x : 1,
                   window.y > 0 ? drawable.y / window.y : 1);
  return Vec2(static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y);
}

// Any type but down and up counts as a move, so the caller passes finger events only. An f.x of
// 0.5 on a 2560 pixel drawable lands at 1280; the window size plays no part.
void forward_touch(const SDL_TouchFingerEvent& f, uint32_t type, Vec2 drawable) {
  const input::TouchPhase phase = type == SDL_FINGERDOWN ? input::TouchPhase::kBegan
                                  : type == SDL_FINGERUP ? input::TouchPhase::kEnded
                                                         : input::TouchPhase::kMoved;
  // Finger positions are fractions of the window.
  input::feed_touch(static_cast<int64_t>(f.fingerId), phase,
                    Vec2(f.x * drawable.x, f.y * drawable.y));
}

// SDL's controller axes run -32768 to 32767, its sticks down positive.
void forward_pad_axis(const SDL_ControllerAxisEvent& a) {
  // Tested before the cast, so that an axis the input does not know never becomes a PadAxis.
  if (a.axis >= input::kPadAxisCount) return;
  const auto axis = static_cast<input::PadAxis>(a.axis);
  // Vertical sticks change sign so that pushing up is positive; the other axes keep theirs.
  const bool upward = axis == input::PadAxis::kLeftY || axis == input::PadAxis::kRightY;
  // -32768 / 32767 falls just below -1, so the low end is held at -1.
  const float value = std::max(static_cast<float>(a.value) / 32767.0f, -1.0f);
  input::feed_pad_axis(a.which, axis, upward ? -value : value);
}

// SDL's buttons come in the input's order; paddles and the touchpad are left out.
void forward_pad_button(const SDL_ControllerButtonEvent& b) {
  if (b.button >= input::kPadReportedButtons) return;
  input::feed_pad_button(b.which, static_cast<input::PadButton>(b.button), b.state == SDL_PRESSED);
}

}  // namespace

SdlEventOutcome forward_sdl_event(const SDL_Event& event, Vec2 drawable, Vec2 window, bool relative,
                                  Vec2& virtual_pointer) {
  SdlEventOutcome out;
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      // Only flagged here: the window reads its new drawable size and feeds the resize.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
      break;
    case SDL_MOUSEMOTION:
      // Touches also arrive as mouse events; the finger events below carry them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (relative) {
        // The pointer moves by the motion alone, kept on the window so that it is where a click
        // lands once the cursor is free again.
        virtual_pointer += to_pixels(event.motion.xrel, event.motion.yrel, drawable, window);
        // From x 10 a motion of -30 pixels stops at 0, and the next motion to the right counts
        // from there.
        virtual_pointer =
            Vec2(clamp(virtual_pointer.x, 0, drawable.x), clamp(virtual_pointer.y, 0, drawable.y));
      } else {
        virtual_pointer = to_pixels(event.motion.x, event.motion.y, drawable, window);
      }
      input::feed_pointer_move(virtual_pointer);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = pointer_button(event.button.button);
      // Other buttons drop out before the pointer is touched, so they feed nothing at all.
      if (button < 0) break;
      // The move goes before the button so that the click lands where the event says. With a
      // locked cursor the event's position is ignored and the click lands on the pointer kept from
      // the motions.
      if (!relative) {
        virtual_pointer = to_pixels(event.button.x, event.button.y, drawable, window);
        input::feed_pointer_move(virtual_pointer);
      }
      input::feed_pointer_button(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float notches = static_cast<float>(event.wheel.y);
      // A flipped wheel reports its sign reversed, so y 1 is fed as -1.
      input::feed_wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      forward_touch(event.tfinger, event.type, drawable);
      break;
    case SDL_CONTROLLERAXISMOTION:
      forward_pad_axis(event.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      forward_pad_button(event.cbutton);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key repeats its down event; only the first one counts as a press.
      if (event.key.repeat) break;
      // The name comes from the key code, so it follows the keyboard layout and not the key's
      // place.
      input::feed_key(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
  return out;
}

bool is_key_name(std::string_view name) {
  // SDL needs a terminated string, which a view does not promise. An empty or unknown name finds
  // no scancode and gives false.
  const std::string text(name);
  return SDL_GetScancodeFromName(text.c_str()) != SDL_SCANCODE_UNKNOWN;
}

}  // namespace rt
