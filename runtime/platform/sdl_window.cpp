#include "runtime/platform/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "runtime/input/input_feed.h"
#include "runtime/platform/sdl_events.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// In a browser the window is the page's canvas: its density and its safe area are the page's.
// SDL's display there is the browser's screen and its window position the desktop's centring, so
// neither says where the canvas lies. CSS pixels per inch: a phone's browser lays out about 160
// to the inch (Android's density-independent pixel, iOS's point), a desktop's 96.
EM_JS(double, tundra_page_css_dpi, (), {
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  return coarse ? 160 : 96;
});
// The safe-area inset of one side (0 left, 1 top, 2 right, 3 bottom) in CSS pixels: a phone's
// notch, rounded corners or home bar, which the page's viewport-fit=cover leaves to the game.
EM_JS(double, tundra_page_safe_inset, (int side), {
  var probe = document.getElementById('tundra-safe-area');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'tundra-safe-area';
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
                          'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
                          'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  var style = getComputedStyle(probe);
  var sides = [ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ];
  return parseFloat(sides[side]) || 0;
});
#endif

namespace rt {
namespace {

Vec2 window_size(SDL_Window* w) {
  int x = 0, y = 0;
  SDL_GetWindowSize(w, &x, &y);
  return Vec2(static_cast<float>(x), static_cast<float>(y));
}

#ifdef __EMSCRIPTEN__
// Drawable pixels per window point along each axis (the page's device pixel ratio).
Vec2 pixels_per_point(SDL_Window* w) {
  int x = 0, y = 0;
  SDL_GL_GetDrawableSize(w, &x, &y);
  const Vec2 points = window_size(w);
  return Vec2(points.x > 0 ? static_cast<float>(x) / points.x : 1.0f,
              points.y > 0 ? static_cast<float>(y) / points.y : 1.0f);
}
#endif

void request_gles3_context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
  // In a browser the renderer draws straight into the canvas (runtime/render/gl/frame_target.h).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#else
  // The renderer draws into its own frame buffer; the window only receives a copy.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
}

// On a Linux desktop SDL would fall back to its offscreen or dummy drivers when there is no
// display (and the Wayland client would complain on stderr): ask only for drivers that can show
// a window, in the order the environment suggests. In a browser and on a phone SDL's own choice
// (its one driver there) is right: null leaves it to SDL.
const char* window_drivers() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
  return nullptr;
#else
  if (SDL_getenv("WAYLAND_DISPLAY")) return "wayland,x11";
  if (SDL_getenv("DISPLAY")) return "x11";
  return "KMSDRM";
#endif
}

bool is_window_driver(const char* name) {
  return name && SDL_strcmp(name, "offscreen") != 0 && SDL_strcmp(name, "dummy") != 0;
}

}  // namespace

SdlWindow::~SdlWindow() {
  if (gl_context_) SDL_GL_DeleteContext(gl_context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || gl_context_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::open(const PlatformOptions& options, std::string& error) {
  // Touches arrive as finger events; SDL must not also turn them into mouse clicks, nor the
  // mouse into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Hunting on a phone is played sideways: a device that turns keeps the game in landscape.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  const char* drivers = window_drivers();
  if (drivers && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!started || !is_window_driver(SDL_GetCurrentVideoDriver())) {
    const std::string reason = started ? "only an offscreen video driver" : SDL_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "cannot open a window: no display (" + reason +
            "); run with --offscreen to render without one, or --headless to run without graphics";
    return false;
  }
  request_gles3_context();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Tundra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (window_) gl_context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !gl_context_) {
    error = std::string("cannot open an OpenGL ES 3.0 window (") + SDL_GetError() +
            "); run with --offscreen or --headless";
    return false;
  }
  SDL_GL_MakeCurrent(window_, gl_context_);
  // Vsync where the driver allows it; adaptive first.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    input::feed_dpi(dpi);
  input::feed_resize(drawable_size());
  pads_.open();
  return true;
}

void SdlWindow::poll_events() {
  SDL_Event event;
  const Vec2 window = window_size(window_);
  Vec2 drawable = drawable_size();
  while (SDL_PollEvent(&event)) {
    if (pads_.handle(event)) continue;
    const SdlEventOutcome out =
        forward_sdl_event(event, drawable, window, relative_, virtual_pointer_);
    if (out.quit) close_requested_ = true;
    if (out.resized) {
      keep_landscape();
      drawable = drawable_size();
      input::feed_resize(drawable);
    }
  }
}

void SdlWindow::apply_cursor(bool locked, bool visible) {
  if (locked != grabbed_) {
    SDL_SetWindowGrab(window_, locked ? SDL_TRUE : SDL_FALSE);
    grabbed_ = locked;
  }
  const bool look = locked && !visible;
  if (look != relative_) {
    SDL_SetRelativeMouseMode(look ? SDL_TRUE : SDL_FALSE);
    relative_ = look;
  }
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::keep_landscape() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (h <= w || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
  SDL_SetWindowSize(window_, w, std::max(1, w * 9 / 16));
}

float SdlWindow::display_dpi() const {
#ifdef __EMSCRIPTEN__
  return static_cast<float>(tundra_page_css_dpi()) * pixels_per_point(window_).x;
#else
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0;
  // SDL reports the display's own pixels; a drawable larger than the window (a high-density
  // display) has more pixels per inch by the same factor.
  const Vec2 window = window_size(window_);
  const float ratio = window.x > 0 ? drawable_size().x / window.x : 1.0f;
  return dpi > 0 ? dpi * ratio : 0;
#endif
}

SafeInsets SdlWindow::safe_insets() const {
#ifdef __EMSCRIPTEN__
  const Vec2 ratio = pixels_per_point(window_);
  return {static_cast<float>(tundra_page_safe_inset(0)) * ratio.x,
          static_cast<float>(tundra_page_safe_inset(1)) * ratio.y,
          static_cast<float>(tundra_page_safe_inset(2)) * ratio.x,
          static_cast<float>(tundra_page_safe_inset(3)) * ratio.y};
#else
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return {};
  const Vec2 ratio = drawable_size() / Vec2(static_cast<float>(w), static_cast<float>(h));
  const auto edge = [](int lost) { return static_cast<float>(std::max(lost, 0)); };
  return {edge(usable.x - x) * ratio.x, edge(usable.y - y) * ratio.y,
          edge(x + w - (usable.x + usable.w)) * ratio.x,
          edge(y + h - (usable.y + usable.h)) * ratio.y};
#endif
}

Vec2 SdlWindow::drawable_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace rt
