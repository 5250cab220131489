#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context, vsync, resizable (or fullscreen).

#include <string>

#include "runtime/math/math.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/sdl_pads.h"
#include "runtime/render/screen.h"

struct SDL_Window;

namespace rt {

class SdlWindow {
 public:
  SdlWindow() = default;
  // Destroy the renderer (its GL objects) before the window.
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and makes its context current; false with one line in `error` (no display).
  bool open(const PlatformOptions& options, std::string& error);
  // Feeds every pending event to the input module; notes a close and a new size.
  void poll_events();
  // Applies the input module's cursor flags: a locked cursor is kept in the window; locked and
  // hidden, it is the look device (relative mouse mode); shown, it is the pointer.
  void apply_cursor(bool locked, bool visible);
  bool close_requested() const { return close_requested_; }
  // The size of the GL drawable in pixels.
  Vec2 drawable_size() const;
  // The display's diagonal pixels per inch, or 0 when SDL does not know it.
  float display_dpi() const;
  // Drawable pixels at each edge that lie outside the display's usable bounds (a panel, a notch).
  SafeInsets safe_insets() const;
  void swap();

 private:
  // A window the player makes taller than wide is given back a landscape shape (16:9 at its
  // width): the game is laid out for landscape screens only.
  void keep_landscape();

  SdlPads pads_;  // closed after the window, which the event loop needs no more by then
  SDL_Window* window_ = nullptr;
  void* gl_context_ = nullptr;
  bool close_requested_ = false;
  bool grabbed_ = false;
  bool relative_ = false;
  Vec2 virtual_pointer_{0};
};

}  // namespace rt
