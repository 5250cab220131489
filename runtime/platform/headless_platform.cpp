#include <chrono>

#include "runtime/platform/platform.h"
#include "runtime/render/screen.h"

namespace rt {
namespace {

// No window, no GL, no audio: the screen is a fixed size that the UI lays itself out in, nothing
// is drawn and nothing closes it.
class HeadlessPlatform : public Platform {
 public:
  bool open(const PlatformOptions& options, std::string& error) override {
    if (options.width < 1 || options.height < 1) {
      error = "the headless screen needs a positive size";
      return false;
    }
    size_ = Vec2(static_cast<float>(options.width), static_cast<float>(options.height));
    set_screen_size(size_);
    set_screen_dpi(options.dpi.value_or(default_screen_dpi()));
    set_screen_safe_insets(options.safe_insets.value_or(SafeInsets{}));
    last_ = std::chrono::steady_clock::now();
    return true;
  }
  PlatformKind kind() const override { return PlatformKind::kHeadless; }
  bool close_requested() const override { return false; }
  Vec2 screen_size() const override { return size_; }
  bool screenshot(const std::string& /*png_path*/, std::string& error) override {
    error = "a headless run draws nothing; take screenshots with --offscreen";
    return false;
  }
  double measure_frame_seconds() override {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
  }

 private:
  Vec2 size_{1280, 720};
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Platform> make_headless_platform() {
  return std::make_unique<HeadlessPlatform>();
}

}  // namespace rt
