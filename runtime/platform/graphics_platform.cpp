/*
 * Runs the platform on real graphics, either in an SDL window or on an offscreen surface. open()
 * has to succeed before a frame runs: it makes the surface first and then the renderer that draws
 * in its context. After that, input_step() gathers events and refreshes the shared size, and
 * draw() renders at that size. Whether window_ is set decides if events are polled and frames
 * presented.
 */
#include <chrono>
#include <memory>

#include "runtime/core/log.h"
#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/sdl_window.h"
#include "runtime/render/image.h"
#include "runtime/render/offscreen_context.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"

namespace rt {
namespace {

// The window (SDL2) or offscreen (EGL) platform with the renderer. The GL objects go before the
// context they live in, so the renderer is declared after the window and the offscreen context.
class GraphicsPlatform : public Platform {
 public:
  bool open(const PlatformOptions& options, std::string& error) override {
    // Checked before anything is created, so a refused size such as 0 x 720 changes nothing here.
    if (options.width < 1 || options.height < 1) {
      error = "the screen needs a positive size";
      return false;
    }
    dpi_ = options.dpi;
    safe_insets_ = options.safe_insets;
    // Anything but kOffscreen becomes a window run, even kHeadless.
    kind_ =
        options.kind == PlatformKind::kOffscreen ? PlatformKind::kOffscreen : PlatformKind::kWindow;
    if (!open_surface(options, error)) return false;
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->init(error)) {
      // Without a renderer, draw(), screenshot() and render_stats() take their null branches.
      renderer_.reset();
      return false;
    }
    update_size();
    // Restarted here so that the first measured frame leaves out the time spent opening.
    last_ = std::chrono::steady_clock::now();
    return true;
  }

  PlatformKind kind() const override { return kind_; }
  bool close_requested() const override { return window_ && window_->close_requested(); }
  Vec2 screen_size() const override { return size_; }

  bool screenshot(const std::string& png_path, std::string& error) override {
    Image frame;
    if (!renderer_ || !renderer_->read_frame(frame)) {
      error = "no frame has been drawn yet";
      return false;
    }
    return frame.write_png(png_path, error);
  }

  double measure_frame_seconds() override {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
  }

  void input_step() override {
    if (!window_) return;
    // Cursor first: it sets the relative mode by which poll_events() reads mouse motion, so a new
    // lock already counts for this step's events.
    if (const input::InputSystem* in = input::InputSystem::current())
      window_->apply_cursor(in->cursor_locked(), in->cursor_visible());
    window_->poll_events();
    // After polling, so a resize just handled reaches draw() in the same frame.
    update_size();
  }

  const RenderStats* render_stats() const override {
    return renderer_ ? &renderer_->stats() : nullptr;
  }

  void draw(const std::function<void()>& gui_pass) override {
    if (!renderer_) return;
    const int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
    renderer_->render(w, h, gui_pass);
    // Offscreen the work ends with render(); screenshot() reads the frame back through the
    // renderer.
    if (window_) {
      renderer_->present(w, h);
      window_->swap();
    }
  }

 private:
  bool open_surface(const PlatformOptions& options, std::string& error) {
    if (kind_ == PlatformKind::kOffscreen) {
      context_ = std::make_unique<OffscreenContext>();
      offscreen_size_ = Vec2(static_cast<float>(options.width), static_cast<float>(options.height));
      if (!context_->open(error)) return false;
      log_info("platform", "offscreen rendering with " + context_->renderer_name());
      // A window feeds its own size when it opens and on resizes; offscreen this is the one feed.
      input::feed_resize(offscreen_size_);
      return true;
    }
    window_ = std::make_unique<SdlWindow>();
    return window_->open(options, error);
  }

  // Density comes from the option, else from a display value above 0, else from the default: no
  // option and a display reporting 0 give default_screen_dpi(). value_or() evaluates its argument
  // either way, so the window is asked for its insets even when the option overrides them.
  void update_size() {
    size_ = window_ ? window_->drawable_size() : offscreen_size_;
    set_screen_size(size_);
    const float display_dpi = window_ ? window_->display_dpi() : 0.0f;
    set_screen_dpi(dpi_.value_or(display_dpi > 0 ? display_dpi : default_screen_dpi()));
    set_screen_safe_insets(safe_insets_.value_or(window_ ? window_->safe_insets() : SafeInsets{}));
  }

  PlatformKind kind_ = PlatformKind::kWindow;
  std::optional<float> dpi_;  // the command line's, else the display's
  std::optional<SafeInsets> safe_insets_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
  Vec2 offscreen_size_{1280, 720};
  Vec2 size_{1280, 720};
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Platform> make_graphics_platform() {
  return std::make_unique<GraphicsPlatform>();
}

}  // namespace rt
