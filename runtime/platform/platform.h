#pragma once
// The platform the frame loop runs on: a window (SDL2 + OpenGL ES 3.0), offscreen rendering (EGL,
// no display) or headless (no window, no GL, no audio). It takes part in the frame as a system:
// input_step gathers events, draw renders and presents.

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/math/math.h"
#include "runtime/render/screen.h"

namespace rt {

struct RenderStats;

enum class PlatformKind { kHeadless, kOffscreen, kWindow };

struct PlatformOptions {
  PlatformKind kind = PlatformKind::kWindow;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool mute = false;
  // The screen's density and safe area; unset: the window's display says (SDL), else a 6.5-inch
  // 2400 x 1080 phone's density and no unsafe edges.
  std::optional<float> dpi;
  std::optional<SafeInsets> safe_insets;
};

class Platform : public System {
 public:
  // Opens the window or the offscreen surface. False with one line in `error` when it cannot
  // (no display, say).
  virtual bool open(const PlatformOptions& options, std::string& error) = 0;
  virtual PlatformKind kind() const = 0;
  // The user closed the window (or the platform was told to stop).
  virtual bool close_requested() const = 0;
  // Drawable size in pixels.
  virtual Vec2 screen_size() const = 0;
  // Writes the last drawn frame as PNG. False with a reason when there is nothing to read back.
  virtual bool screenshot(const std::string& png_path, std::string& error) = 0;
  // Seconds since the previous call (the real frame time of a window run).
  virtual double measure_frame_seconds() = 0;
  // What the last drawn frame cost and drew; null where nothing is drawn (headless).
  virtual const RenderStats* render_stats() const { return nullptr; }
};

// No window, no GL, no audio: a fixed screen size for the UI, frames as fast as they run.
std::unique_ptr<Platform> make_headless_platform();
// SDL window or EGL offscreen surface with the renderer; null if this build has no graphics.
std::unique_ptr<Platform> make_graphics_platform();

}  // namespace rt
