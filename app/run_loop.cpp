#include "app/run_loop.h"

#include <chrono>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

RunLoop::RunLoop(rt::Engine& engine, rt::Platform& platform, LoopSettings settings)
    : engine_(engine), platform_(platform), settings_(settings) {
  end_ = check_end();
}

bool RunLoop::run_frames(int64_t count) {
  for (int64_t i = 0; i < count; ++i)
    if (!step()) return false;
  // step() returns true for a frame that ran even if that frame ended the game, so end_ decides
  // the answer here.
  return end_ == LoopEnd::kRunning;
}

bool RunLoop::run_seconds(double seconds) {
  if (settings_.frame_dt) {
    // A tiny allowance keeps 1 s at 0.02 s per frame at 50 frames despite rounding.
    const double frames = std::ceil(seconds / *settings_.frame_dt - 1e-9);
    return run_frames(static_cast<int64_t>(frames));
  }
  const auto begin = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() < seconds)
    if (!step()) return false;
  return end_ == LoopEnd::kRunning;
}

void RunLoop::run_to_end(std::function<void()> browser_end) {
#ifdef __EMSCRIPTEN__
  if (platform_.kind() == rt::PlatformKind::kWindow) {
    browser_end_ = std::move(browser_end);
    // 0 frames per second: the browser's own pace (requestAnimationFrame).
    emscripten_set_main_loop_arg(&RunLoop::browser_frame, this, 0, true);
    return;  // not reached: the browser's event loop runs the frames
  }
#endif
  (void)browser_end;
  while (step()) {
  }
}

void RunLoop::browser_frame([[maybe_unused]] void* loop) {
#ifdef __EMSCRIPTEN__
  auto* self = static_cast<RunLoop*>(loop);
  if (self->step()) return;
  emscripten_cancel_main_loop();
  if (self->browser_end_) self->browser_end_();
#endif
}

bool RunLoop::step() {
  // The game may have ended between frames (a script line, the window closed).
  if (end_ == LoopEnd::kRunning) end_ = check_end();
  if (end_ != LoopEnd::kRunning) return false;
  const double dt = settings_.frame_dt ? *settings_.frame_dt : platform_.measure_frame_seconds();
  engine_.run_frame(dt);
  ++frames_run_;
  end_ = check_end();
  return true;
}

// With max_frames at 0 the constructor's call already yields an end reason, and no frame runs.
LoopEnd RunLoop::check_end() const {
  if (engine_.scene_failed()) return LoopEnd::kSceneFailed;
  if (engine_.quit_requested()) return LoopEnd::kQuit;
  if (platform_.close_requested()) return LoopEnd::kWindowClosed;
  if (settings_.max_frames && frames_run_ >= *settings_.max_frames) return LoopEnd::kMaxFrames;
  return LoopEnd::kRunning;
}

}  // namespace app
